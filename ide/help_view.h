// The inside of the window "Hilfe": one topic of the manual at a time, read-only, laid out for
// the view's width. Tab and Shift-Tab choose a link, Enter or a click follows it, Backspace and
// Alt-F1 go back, F1 shows the contents; the arrows, pages and the wheel scroll.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "reference/help_document.h"
#include "ui/core/view.h"

namespace varnel {

class ScrollBar;

class HelpView : public View {
 public:
  HelpView(const Rect& bounds, ScrollBar* scrollBar, std::size_t topic);

  std::size_t topic() const { return topic_; }
  // Shows the topic from its start, or from a little before the first line that names `word`;
  // the one shown so far is remembered for going back.
  void showTopic(std::size_t topic, std::string_view word = {});
  // Scrolls to a little before the first line of the topic's text that names `word`.
  void showLineNaming(std::string_view word);
  // Back to the topic shown before, as it was scrolled and with the link that was chosen in it;
  // false when there is none.
  bool back();
  // The link chosen (an index into the page's links), or -1.
  int chosenLink() const { return chosen_; }
  int topLine() const { return top_; }
  const reference::HelpPage& page() const { return page_; }

  void draw(DrawContext& dc) override;
  void handleEvent(Event& event) override;
  void changeBounds(const Rect& bounds) override;
  Palette palette() const override;

 private:
  void layOut();
  void scrollTo(int top);
  void choose(int link);
  void forgetLinkOutOfSight();
  void chooseNext(bool forwards);
  void follow(int link);
  bool handleKey(KeyCode code);
  void handleMouse(Event& event);
  int linkAt(Point local) const;
  void updateScrollBar();

  ScrollBar* scrollBar_;
  std::size_t topic_;
  struct Place {
    std::size_t topic;
    int top;
    int chosen;
  };
  // The topics shown before, each where it was scrolled to and with its chosen link.
  std::vector<Place> history_;
  reference::HelpPage page_;
  int top_ = 0;
  int chosen_ = -1;
};

}  // namespace varnel
