// A label naming a control: its hot letter (Alt+letter, or the letter alone when the focused
// control does not take it) or a click focuses the control; it is highlighted while the control
// has the focus.
#pragma once

#include <string>

#include "ui/core/view.h"

namespace varnel {

class Label : public View {
 public:
  Label(const Rect& bounds, std::string text, View* link);

  View* link() const { return link_; }
  void draw(DrawContext& dc) override;
  void handleEvent(Event& event) override;

 private:
  void focusLink(Event& event);

  std::string text_;
  View* link_;
  bool light_ = false;
};

}  // namespace varnel
