// The in-memory screen: a grid of code page 437 cells with PC attributes, and the cursor.
// It remembers what was last presented so that a back end sends only the cells that changed.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/core/geometry.h"

namespace varnel {

// An attribute is a PC text attribute: foreground colour 0-15 in the low nibble, background
// colour 0-15 in the high nibble (0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown,
// 7 light grey, 8-15 their bright forms).
struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attribute = 0x07;

  friend bool operator==(const Cell&, const Cell&) = default;
};

struct CursorState {
  Point position;
  bool visible = false;
  bool block = false;  // the large cursor (overwrite mode)

  friend bool operator==(const CursorState&, const CursorState&) = default;
};

class Screen {
 public:
  Screen(int width, int height) { resize(width, height); }

  int width() const { return width_; }
  int height() const { return height_; }
  Point size() const { return {width_, height_}; }
  Rect extent() const { return {0, 0, width_, height_}; }

  // Blanks every cell; afterwards every cell counts as changed. Sizes below 1 become 1.
  void resize(int width, int height);

  // Out-of-range positions read as a blank and are ignored on writing.
  Cell at(int x, int y) const;
  void put(int x, int y, Cell cell);

  const CursorState& cursor() const { return cursor_; }
  void setCursor(const CursorState& cursor) { cursor_ = cursor; }

  // Calls f(x, y, cell) for each cell that differs from what was last presented (all cells
  // after resize() or invalidate()), row by row. Only rows written since then are compared.
  template <class F>
  void forEachChange(F f) const {
    for (int y = 0; y < height_; ++y) {
      if (!dirtyRows_[y]) continue;
      const std::size_t base = static_cast<std::size_t>(y) * width_;
      for (int x = 0; x < width_; ++x) {
        const std::size_t i = base + x;
        if (!shownValid_ || cells_[i] != shown_[i]) f(x, y, cells_[i]);
      }
    }
  }
  bool hasChanges() const;
  // What forEachChange reported now counts as presented.
  void markPresented();
  // Every cell counts as changed (the terminal was cleared or resized).
  void invalidate();

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Cell> cells_;
  std::vector<Cell> shown_;
  std::vector<bool> dirtyRows_;
  bool shownValid_ = false;
  CursorState cursor_;
};

}  // namespace varnel
