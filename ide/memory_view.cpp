/*
 * Redraws the free-memory figure only when it has changed: draw records the amount it showed, and
 * update compares the next reading with it.
 */
#include "ide/memory_view.h"

#include "platform/heap_budget.h"

namespace varnel {

MemoryView::MemoryView(const Rect& bounds) : View(bounds) {
  eventMask = 0;
}

void MemoryView::update() {
  if (static_cast<std::int64_t>(HeapFree()) != lastShown_) drawView();
}

void MemoryView::draw(DrawContext& dc) {
  const std::size_t free = HeapFree();
  lastShown_ = static_cast<std::int64_t>(free);
  const std::uint8_t attribute = mapColor(Color);
  dc.fill(extent(), ' ', attribute);
  dc.text(0, 0, FormatFreeMemory(free, width()), attribute);
}

std::string FormatFreeMemory(std::size_t bytes, int width) {
  std::string digits = std::to_string(bytes);
  // In 6 columns 1048576 is one digit too long: it becomes "1024K", which is then padded to "
  // 1024K".
  if (static_cast<int>(digits.size()) > width) digits = std::to_string(bytes / 1024) + "K";
  if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), ' ');
  return digits;
}

}  // namespace varnel
