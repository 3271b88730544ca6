/*
 * Paints a one-row view with the cursor's line and column and a mark for modified text. setValue
 * and setState ask for a redraw when what is shown may differ; draw then reads the stored values
 * and the dragging flag, which picks both the fill character and the colour.
 */
#include "ui/editor/editor_indicator.h"

#include <string>

namespace varnel {

namespace {

constexpr std::uint8_t NormalColor = 1;
constexpr std::uint8_t DraggingColor = 2;

}  // namespace

EditorIndicator::EditorIndicator(const Rect& bounds) : View(bounds) {
  growMode = Grow::LoY | Grow::HiY;
}

Palette EditorIndicator::palette() const {
  static constexpr char entries[] = {WindowColor::FrameActive, WindowColor::FrameIcon};
  return {entries, sizeof entries};
}

void EditorIndicator::setValue(Point location, bool modified) {
  if (location == location_ && modified == modified_) return;
  location_ = location;
  modified_ = modified;
  drawView();
}

void EditorIndicator::setState(std::uint16_t flags, bool on) {
  View::setState(flags, on);
  if (flags & State::Dragging) drawView();
}

void EditorIndicator::draw(DrawContext& dc) {
  const bool dragging = hasState(State::Dragging);
  const std::uint8_t attribute = mapColor(dragging ? DraggingColor : NormalColor);
  dc.fill(extent(), dragging ? DragLine : FrameLine, attribute);
  if (modified_) dc.put(0, 0, ModifiedMark, attribute);
  std::string text = " ";
  text += std::to_string(location_.y + 1);
  const int colon = static_cast<int>(text.size());
  text += ':';
  text += std::to_string(location_.x + 1);
  text += ' ';
  // Keeps the colon in cell ColonCell however long the line number is: x 4 and y 11 give " 12:5 ",
  // whose colon has index 3, so the text starts at cell 4.
  dc.text(ColonCell - colon, 0, text, attribute);
}

}  // namespace varnel
