// The line:column indicator of an editor window, drawn in the window's bottom frame line.
#pragma once

#include "ui/core/view.h"

namespace varnel {

class EditorIndicator : public View {
 public:
  static constexpr std::uint8_t ModifiedMark = 15;  // a small sun
  static constexpr std::uint8_t FrameLine = 205;    // double horizontal line
  static constexpr std::uint8_t DragLine = 196;     // single line, while the window moves
  static constexpr int ColonCell = 7;

  explicit EditorIndicator(const Rect& bounds);

  // Line and column counted from 0; they are shown from 1.
  void setValue(Point location, bool modified);
  Point location() const { return location_; }

  void draw(DrawContext& dc) override;
  void setState(std::uint16_t flags, bool on) override;
  Palette palette() const override;

 private:
  Point location_;
  bool modified_ = false;
};

}  // namespace varnel
