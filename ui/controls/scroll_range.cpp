/*
 * Keeps a value within its range and converts between values and thumb cells, rounding to the
 * nearest in both directions.
 */
#include "ui/controls/scroll_range.h"

#include <algorithm>

namespace varnel {

void ScrollRange::set(int newValue, int newMin, int newMax, int newPageStep, int newArrowStep) {
  min = newMin;
  max = std::max(newMax, newMin);
  value = std::clamp(newValue, min, max);
  pageStep = newPageStep;
  arrowStep = newArrowStep;
}

int ScrollRange::thumbAt(int track) const {
  if (track <= 1 || max == min) return 0;
  // Taken in 64 bits, since max - min can exceed an int. Half the span is added to round: value 37
  // of 0 to 100 on 11 cells gives (370 + 50) / 100 = 4.
  long long span = static_cast<long long>(max) - min;
  return static_cast<int>(((static_cast<long long>(value) - min) * (track - 1) + span / 2) / span);
}

int ScrollRange::valueAt(int pos, int track) const {
  if (track <= 1) return min;
  long long span = static_cast<long long>(max) - min;
  long long cell = std::clamp(pos, 0, track - 1);
  return static_cast<int>(min + (cell * span + (track - 1) / 2) / (track - 1));
}

}  // namespace varnel
