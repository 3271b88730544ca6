/*
 * Keeps one grid of cells being written and one of cells last presented, with a dirty mark per row
 * so that comparing and copying skip rows nobody wrote to.
 */
#include "ui/core/screen.h"

#include <algorithm>

namespace varnel {

void Screen::resize(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  const std::size_t n = static_cast<std::size_t>(width_) * height_;
  cells_.assign(n, Cell{});
  shown_.assign(n, Cell{});
  invalidate();
}

Cell Screen::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Cell{};
  return cells_[static_cast<std::size_t>(y) * width_ + x];
}

void Screen::put(int x, int y, Cell cell) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  cells_[static_cast<std::size_t>(y) * width_ + x] = cell;
  // Marks the row even when the cell is unchanged; forEachChange compares the cells later.
  dirtyRows_[y] = true;
}

bool Screen::hasChanges() const {
  bool any = false;
  forEachChange([&](int, int, Cell) { any = true; });
  return any;
}

void Screen::markPresented() {
  for (int y = 0; y < height_; ++y) {
    if (!dirtyRows_[y]) continue;
    const auto begin = cells_.begin() + static_cast<std::ptrdiff_t>(y) * width_;
    std::copy(begin, begin + width_, shown_.begin() + static_cast<std::ptrdiff_t>(y) * width_);
    dirtyRows_[y] = false;
  }
  shownValid_ = true;
}

void Screen::invalidate() {
  // Dirty rows alone would still skip cells equal to shown_, so shownValid_ is dropped as well.
  dirtyRows_.assign(height_, true);
  shownValid_ = false;
}

}  // namespace varnel
