/*
 * Shows a help topic as a page laid out for the view's width, with scrolling and links to other
 * topics. The state is topic_, page_, top_ and chosen_: layOut rebuilds the page and drops the
 * chosen link, and scrollTo keeps the top line in range and passes it to the scroll bar. showTopic
 * pushes the place it leaves on a history stack, from which back() restores it. Keys, mouse and
 * scroll bar messages come in through handleEvent.
 */
#include "ide/help_view.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "ui/controls/scroll_bar.h"
#include "ui/core/draw_context.h"
#include "ui/core/event.h"

namespace varnel {

namespace {

constexpr std::uint8_t TextColor = 1;
constexpr std::uint8_t LinkColor = 2;
constexpr std::uint8_t ChosenLinkColor = 3;
// The topics remembered for going back.
constexpr std::size_t MaxHistory = 100;
// Lines shown above the line that names the word asked about.
constexpr int ContextLines = 2;

}  // namespace

HelpView::HelpView(const Rect& bounds, ScrollBar* scrollBar, std::size_t topic)
    : View(bounds), scrollBar_(scrollBar), topic_(topic) {
  options |= Option::Selectable | Option::FirstClick;
  growMode = Grow::HiX | Grow::HiY;
  // The first topic is laid out without a history entry, so back() returns false until another one
  // has been shown.
  layOut();
}

Palette HelpView::palette() const {
  // The entries stand in the order of TextColor, LinkColor and ChosenLinkColor. A braced list adds
  // no terminating zero, so sizeof gives their number, 3.
  static constexpr char colours[] = {WindowColor::Text, WindowColor::Syntax + 5,
                                     WindowColor::TextSelected};
  return {colours, sizeof colours};
}

void HelpView::layOut() {
  page_ = reference::TheHelp().page(topic_, width());
  chosen_ = -1;
  scrollTo(top_);
}

void HelpView::showTopic(std::size_t topic, std::string_view word) {
  // The oldest place goes when 100 are held. The current one must be stored before topic_, top_
  // and chosen_ change below.
  if (history_.size() == MaxHistory) history_.erase(history_.begin());
  history_.push_back({topic_, top_, chosen_});
  topic_ = topic;
  top_ = 0;
  layOut();
  showLineNaming(word);
  drawView();
}

void HelpView::showLineNaming(std::string_view word) {
  if (word.empty()) return;
  // Past the title and its rule; the name as a word of its own.
  for (std::size_t line = 2; line < page_.lines.size(); ++line) {
    const std::string& text = page_.lines[line];
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
      const auto isName = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
      const bool before = at > 0 && isName(text[at - 1]);
      const bool after = at + word.size() < text.size() && isName(text[at + word.size()]);
      if (!before && !after) {
        scrollTo(static_cast<int>(line) - ContextLines);
        return;
      }
    }
  }
}

bool HelpView::back() {
  if (history_.empty()) return false;
  // Copied, because pop_back destroys the entry.
  const Place place = history_.back();
  history_.pop_back();
  topic_ = place.topic;
  top_ = place.top;
  layOut();
  // The width may have changed since the place was stored, giving other lines and links. The index
  // is taken only if it still exists, and dropped again if its link is not on screen.
  if (place.chosen < static_cast<int>(page_.links.size())) chosen_ = place.chosen;
  forgetLinkOutOfSight();
  drawView();
  return true;
}

void HelpView::changeBounds(const Rect& bounds) {
  // Must be worked out before the base class sets the new size. A change of height alone keeps the
  // page and its chosen link; only the scroll range differs.
  const bool widthChanged = bounds.width() != width();
  View::changeBounds(bounds);
  if (widthChanged) {
    layOut();
  } else {
    scrollTo(top_);
  }
}

void HelpView::scrollTo(int top) {
  const int lines = static_cast<int>(page_.lines.size());
  // Callers may pass any line. With 50 lines in a view 20 high the range is 0 to 30, so End, which
  // asks for 50, gets 30; a page shorter than the view stays at 0.
  top_ = std::clamp(top, 0, std::max(0, lines - height()));
  updateScrollBar();
}

void HelpView::updateScrollBar() {
  if (!scrollBar_) return;
  const int lines = static_cast<int>(page_.lines.size());
  scrollBar_->setParams(top_, 0, std::max(0, lines - height()), std::max(1, height() - 1), 1);
}

void HelpView::draw(DrawContext& dc) {
  const std::uint8_t text = mapColor(TextColor);
  dc.fill(extent(), ' ', text);
  for (int row = 0; row < height(); ++row) {
    const int line = top_ + row;
    if (line >= static_cast<int>(page_.lines.size())) break;
    dc.text(0, row, page_.lines[line], text);
  }
  // Links are painted over the plain text drawn above, so this pass must come second.
  for (std::size_t l = 0; l < page_.links.size(); ++l) {
    const reference::HelpLink& link = page_.links[l];
    const int row = link.line - top_;
    if (row < 0 || row >= height()) continue;
    const std::uint8_t colour =
        mapColor(static_cast<int>(l) == chosen_ ? ChosenLinkColor : LinkColor);
    dc.text(link.column, row,
            std::string_view(page_.lines[link.line]).substr(link.column, link.length), colour);
  }
}

void HelpView::choose(int link) {
  chosen_ = link;
  if (link >= 0) {
    const int line = page_.links[link].line;
    if (line < top_) scrollTo(line);
    if (line >= top_ + height()) scrollTo(line - height() + 1);
  }
  drawView();
}

// A chosen link scrolled out of sight is no longer chosen.
void HelpView::forgetLinkOutOfSight() {
  if (chosen_ >= 0 &&
      (page_.links[chosen_].line < top_ || page_.links[chosen_].line >= top_ + height())) {
    chosen_ = -1;
  }
}

// The next link after the chosen one (or the first one on screen and below it), going round.
void HelpView::chooseNext(bool forwards) {
  const int count = static_cast<int>(page_.links.size());
  if (count == 0) return;
  if (chosen_ < 0) {
    int first = 0;
    while (first < count && page_.links[first].line < top_) ++first;
    // `first` is the first link at or below the top line, or count when all lie above. Of 3 links
    // with first = 1, Tab takes 1 and Shift-Tab 0; with first = 3, Tab goes round to 0 and
    // Shift-Tab takes 2.
    choose(forwards ? first % count : (first + count - 1) % count);
  } else {
    // Adding count - 1 steps back without going negative: from link 0 of 3, (0 + 2) % 3 is 2.
    choose((chosen_ + (forwards ? 1 : count - 1)) % count);
  }
}

void HelpView::follow(int link) {
  // The topic number is passed by value, so it outlives the page_ that showTopic replaces.
  if (link >= 0) showTopic(page_.links[link].topic);
}

bool HelpView::handleKey(KeyCode code) {
  // One line less than the view, so a line of the old page stays in sight; at least 1, so that a
  // view one line high still moves.
  const int page = std::max(1, height() - 1);
  switch (code) {
    case Key::Up:
      scrollTo(top_ - 1);
      break;
    case Key::Down:
      scrollTo(top_ + 1);
      break;
    case Key::PageUp:
      scrollTo(top_ - page);
      break;
    case Key::PageDown:
      scrollTo(top_ + page);
      break;
    case Key::Home:
    case Ctrl(Key::Home):
    case Ctrl(Key::PageUp):
      scrollTo(0);
      break;
    case Key::End:
    case Ctrl(Key::End):
    case Ctrl(Key::PageDown):
      scrollTo(static_cast<int>(page_.lines.size()));
      break;
    case Key::Tab:
      chooseNext(true);
      return true;
    case Shift(Key::Tab):
      chooseNext(false);
      return true;
    case Key::Enter:
      follow(chosen_);
      return true;
    case Key::Backspace:
    case Alt(Key::F1):
      back();
      return true;
    case Key::F1:
      if (topic_ != 0) showTopic(0);
      return true;
    default:
      return false;
  }
  // Only the scrolling keys get here; the others have returned above.
  forgetLinkOutOfSight();
  drawView();
  return true;
}

int HelpView::linkAt(Point local) const {
  const int line = top_ + local.y;
  for (std::size_t l = 0; l < page_.links.size(); ++l) {
    const reference::HelpLink& link = page_.links[l];
    if (link.line == line && local.x >= link.column && local.x < link.column + link.length) {
      return static_cast<int>(l);
    }
  }
  return -1;
}

void HelpView::handleMouse(Event& event) {
  if (event.what == Ev::MouseWheel) {
    scrollTo(top_ + event.mouse.wheel * 3);
    drawView();
    event.clear();
  } else if (event.what == Ev::MouseDown && (event.mouse.buttons & MouseButton::Left)) {
    // The position must be read before the event is cleared. A left click beside the links is used
    // up too.
    const int link = linkAt(makeLocal(event.mouse.where));
    event.clear();
    if (link >= 0) follow(link);
  }
}

void HelpView::handleEvent(Event& event) {
  View::handleEvent(event);
  if (event.what & Ev::Mouse) {
    handleMouse(event);
  } else if (event.what == Ev::KeyDown) {
    if (handleKey(event.key.code)) event.clear();
  } else if (event.isBroadcast(CmdScrollBarChanged) && scrollBar_ &&
             event.message.source == scrollBar_) {
    // scrollTo stores top_ before it sets the bar, so a message caused by the view's own scrolling
    // finds both equal and changes nothing.
    if (scrollBar_->value() != top_) {
      top_ = scrollBar_->value();
      drawView();
    }
  }
}

}  // namespace varnel
