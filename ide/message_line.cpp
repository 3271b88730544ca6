/*
 * Keeps its own copy of the last message, so that draw can repaint the whole row without the
 * caller's text.
 */
#include "ide/message_line.h"

namespace varnel {

MessageLine::MessageLine(const Rect& bounds) : View(bounds) {
  eventMask = 0;
}

void MessageLine::setText(std::string_view text) {
  text_ = text.substr(0, MaxText);
  drawView();
}

void MessageLine::draw(DrawContext& dc) {
  const std::uint8_t attribute = mapColor(Color);
  dc.fill(extent(), ' ', attribute);
  dc.text(0, 0, text_, attribute);
}

}  // namespace varnel
