// Value arithmetic of a scroll bar: a value within [min, max] and its thumb on a track of cells.
#pragma once

namespace varnel {

struct ScrollRange {
  // Sets all parameters; max is raised to min and the value clamped into [min, max].
  void set(int newValue, int newMin, int newMax, int newPageStep, int newArrowStep);
  // The thumb's cell on a track of `track` cells, 0 for the minimum, track - 1 for the maximum.
  int thumbAt(int track) const;
  // The value whose thumb lies on cell `pos` of the track.
  int valueAt(int pos, int track) const;

  int value = 0;
  int min = 0;
  int max = 0;
  int pageStep = 1;
  int arrowStep = 1;
};

}  // namespace varnel
