#include "ide/clock_view.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace varnel {

ClockView::ClockView(const Rect& bounds) : View(bounds) {
  eventMask = 0;
}

void ClockView::update() {
  const TimeOfDay t = now();
  text_ = formatTime(t.hours, t.minutes, t.seconds).substr(0, MaxText);
  drawView();
}

void ClockView::draw(DrawContext& dc) {
  const std::uint8_t attribute = mapColor(Color);
  dc.fill(extent(), ' ', attribute);
  dc.text(0, 0, text_, attribute);
}

std::string ClockView::formatTime(int hours, int minutes, int seconds) const {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, minutes, seconds);
  return text;
}

ClockView::TimeOfDay ClockView::now() const {
  // Not std::time(): it may read a coarse clock that still shows the last second for a few
  // milliseconds after the full one, when the idle wait has just ended.
  const std::time_t seconds =
      std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&seconds, &local);
  return {local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace varnel
