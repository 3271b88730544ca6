// The memory view: the free bytes of the program's memory budget, right-aligned on one row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "ui/core/view.h"

namespace varnel {

class MemoryView : public View {
 public:
  static constexpr std::uint8_t Color = 2;  // the menu bar's normal text

  explicit MemoryView(const Rect& bounds);

  // Redraws when the free budget differs from the value shown last.
  void update();
  std::int64_t lastShown() const { return lastShown_; }

  void draw(DrawContext& dc) override;

 private:
  std::int64_t lastShown_ = 0;
};

// `bytes` right-aligned in `width` columns; a number with more digits than fit is shown in
// KiB with a "K" after it.
std::string FormatFreeMemory(std::size_t bytes, int width);

}  // namespace varnel
