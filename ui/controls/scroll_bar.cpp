#include "ui/controls/scroll_bar.h"

#include <algorithm>

#include "ui/core/group.h"
#include "ui/core/mouse_tracking.h"

namespace varnel {

namespace {

constexpr std::uint8_t Up = 0x1E, Down = 0x1F, Left = 0x11, Right = 0x10;
constexpr std::uint8_t Page = 0xB1;   // medium shade
constexpr std::uint8_t Thumb = 0xFE;  // small square

}  // namespace

ScrollBar::ScrollBar(const Rect& bounds) : View(bounds) {
  growMode = vertical() ? Grow::LoX | Grow::HiX | Grow::HiY : Grow::LoY | Grow::HiX | Grow::HiY;
}

void ScrollBar::setParams(int value, int min, int max, int pageStep, int arrowStep) {
  const ScrollRange before = range_;
  range_.set(value, min, max, pageStep, arrowStep);
  if (range_.value != before.value || range_.min != before.min || range_.max != before.max)
    drawView();
  if (range_.value != before.value) Message(owner(), Ev::Broadcast, {CmdScrollBarChanged, this});
}

// The sum is formed in 64 bits so that a large delta cannot overflow; after clamping it fits an
// int again. With value 95 and maximum 100, a delta of 10 gives 100.
void ScrollBar::stepBy(long long delta) {
  setValue(static_cast<int>(std::clamp<long long>(value() + delta, minValue(), maxValue())));
}

void ScrollBar::draw(DrawContext& dc) {
  const std::uint8_t page = mapColor(WindowColor::ScrollBarPage);
  const std::uint8_t controls = mapColor(WindowColor::ScrollBarControls);
  const int n = length();
  auto put = [&](int cell, std::uint8_t ch, std::uint8_t color) {
    vertical() ? dc.put(0, cell, ch, color) : dc.put(cell, 0, ch, color);
  };
  for (int cell = 0; cell < n; ++cell) put(cell, Page, page);
  put(0, vertical() ? Up : Left, controls);
  if (n > 1) put(n - 1, vertical() ? Down : Right, controls);
  if (track() > 0) put(thumbCell(), Thumb, controls);
}

int ScrollBar::cellOf(const Event& event) const {
  const Point p = makeLocal(event.mouse.where);
  return vertical() ? p.y : p.x;
}

// Example for length 10 with the thumb on cell 4: cell 0 steps back, 1 to 3 page back, 5 to 8 page
// forward, 9 steps forward, and 4 starts a drag.
void ScrollBar::clickAt(int cell) {
  if (cell <= 0)
    stepBy(-arrowStep());
  else if (cell >= length() - 1)
    stepBy(arrowStep());
  else if (cell < thumbCell())
    stepBy(-pageStep());
  else if (cell > thumbCell())
    stepBy(pageStep());
  else
    TrackMouse(*this, [this](const Event& event) {
      // The pointer may leave the bar during a drag, because valueAt clamps the position to the
      // track.
      setValue(range_.valueAt(cellOf(event) - 1, track()));
    });
}

void ScrollBar::handleEvent(Event& event) {
  View::handleEvent(event);
  switch (event.what) {
    case Ev::MouseDown:
      Message(owner(), Ev::Broadcast, {CmdScrollBarClicked, this});
      clickAt(cellOf(event));
      event.clear();
      break;
    case Ev::MouseWheel:
      stepBy(static_cast<long long>(event.mouse.wheel) * arrowStep());
      event.clear();
      break;
  }
}

}  // namespace varnel
