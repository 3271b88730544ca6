// The desktop: the background pattern and the overlapping windows in front of it, with next,
// previous, tile and cascade.
#pragma once

#include <vector>

#include "ui/core/group.h"

namespace varnel {

class Desktop : public Group {
 public:
  explicit Desktop(const Rect& bounds);

  std::uint8_t pattern = 176;  // light shade

  // The visible windows that tile and cascade arrange, front to back.
  std::vector<View*> tileableWindows() const;
  void tile();
  void cascade();
  // Next: the rearmost visible window comes to the front. Previous: the current window goes
  // behind every other visible window (hidden ones stay behind it).
  void nextWindow();
  void previousWindow();

  void handleEvent(Event& event) override;

 protected:
  void drawBackground(DrawContext& dc) override;
};

}  // namespace varnel
