/*
 * Turns button state bits into press, release, drag and wheel events. An SGR report is first
 * translated into the bits ncurses uses, and its position is shifted to count from 0, so both
 * decode overloads share one path. Held buttons and the last press carry over between calls, so
 * reports must come in the order they happened, with times from one clock.
 */
#include <curses.h>

#include "ui/terminal/term_key.h"
#include "ui/terminal/term_mouse.h"

namespace varnel {
namespace {

struct ButtonMasks {
  std::uint8_t button;
  mmask_t pressed;
  mmask_t released;
  mmask_t clicked;       // a press and release read together
  mmask_t multiClicked;  // double and triple clicks merged by ncurses
};

// ncurses numbers the middle button 2 and the right one 3. When one state names several buttons,
// their events come out in the order of these rows.
constexpr ButtonMasks Buttons[] = {
    {ButtonLeft, BUTTON1_PRESSED, BUTTON1_RELEASED, BUTTON1_CLICKED,
     BUTTON1_DOUBLE_CLICKED | BUTTON1_TRIPLE_CLICKED},
    {ButtonRight, BUTTON3_PRESSED, BUTTON3_RELEASED, BUTTON3_CLICKED,
     BUTTON3_DOUBLE_CLICKED | BUTTON3_TRIPLE_CLICKED},
    {ButtonMiddle, BUTTON2_PRESSED, BUTTON2_RELEASED, BUTTON2_CLICKED,
     BUTTON2_DOUBLE_CLICKED | BUTTON2_TRIPLE_CLICKED},
};

std::uint8_t Modifiers(mmask_t bstate) {
  std::uint8_t modifiers = 0;
  if (bstate & BUTTON_SHIFT) modifiers |= ModShift;
  if (bstate & BUTTON_CTRL) modifiers |= ModCtrl;
  if (bstate & BUTTON_ALT) modifiers |= ModAlt;
  return modifiers;
}

// SGR button codes: the button in the low two bits (3 for none), then Shift 4,
// Alt 8, Ctrl 16, motion 32, wheel 64.
constexpr int SgrShift = 4;
constexpr int SgrAlt = 8;
constexpr int SgrCtrl = 16;
constexpr int SgrMotion = 32;
constexpr int SgrWheel = 64;

// The wheel is tested first because its low bits give a direction, not a button: 64 is up, 65
// down, 66 and 67 yield 0. Motion drops the button number, since the tracker knows what is held.
// Code 18 with release is 2 + 16, so BUTTON3_RELEASED here and Ctrl added by the caller.
mmask_t SgrButtons(int code, bool release) {
  const int button = code & 3;
  if (code & SgrWheel) return button == 0 ? BUTTON4_PRESSED : button == 1 ? BUTTON5_PRESSED : 0;
  if (code & SgrMotion) return REPORT_MOUSE_POSITION;
  constexpr mmask_t pressed[] = {BUTTON1_PRESSED, BUTTON2_PRESSED, BUTTON3_PRESSED, 0};
  constexpr mmask_t released[] = {BUTTON1_RELEASED, BUTTON2_RELEASED, BUTTON3_RELEASED, 0};
  return release ? released[button] : pressed[button];
}

}  // namespace

unsigned long SgrButtonState(const SgrMouseReport& report) {
  mmask_t state = SgrButtons(report.code, report.release);
  // A code without a meaning stays 0 rather than turning into modifiers alone.
  if (state == 0) return 0;
  if (report.code & SgrShift) state |= BUTTON_SHIFT;
  if (report.code & SgrAlt) state |= BUTTON_ALT;
  if (report.code & SgrCtrl) state |= BUTTON_CTRL;
  return state;
}

std::vector<TermMouse> MouseTracker::decode(const SgrMouseReport& report, long nowMs) {
  return decode(report.column - 1, report.row - 1, SgrButtonState(report), nowMs);
}

std::vector<TermMouse> MouseTracker::decode(int x, int y, unsigned long bstate, long nowMs) {
  std::vector<TermMouse> events;
  if (bstate & BUTTON4_PRESSED) {
    events.push_back({TermMouseKind::WheelUp, x, y, held_});
  } else if (bstate & BUTTON5_PRESSED) {
    events.push_back({TermMouseKind::WheelDown, x, y, held_});
  } else {
    for (const auto& masks : Buttons) {
      // A click satisfies both tests below, giving Down and then Up, so the button does not stay
      // in held_.
      const mmask_t clicks = masks.clicked | masks.multiClicked;
      if (bstate & (masks.pressed | clicks)) {
        events.push_back(press(masks.button, x, y, nowMs));
        if (bstate & masks.multiClicked) events.back().doubleClick = true;
      }
      if (bstate & (masks.released | clicks)) events.push_back(release(masks.button, x, y));
    }
    // Motion counts only when the state held no press or release.
    if (events.empty() && (bstate & REPORT_MOUSE_POSITION) && held_ != 0) {
      events.push_back({TermMouseKind::Drag, x, y, held_});
    }
  }
  for (auto& event : events) event.modifiers = Modifiers(bstate);
  return events;
}

TermMouse MouseTracker::press(std::uint8_t button, int x, int y, long nowMs) {
  // The limit is inclusive: presses at 1000 and 1400 ms pair up, at 1000 and 1401 they do not. A
  // lastButton_ of 0 matches no button.
  const bool doubleClick =
      button == lastButton_ && x == lastX_ && y == lastY_ && nowMs - lastPressMs_ <= DoubleClickMs;
  held_ |= button;
  // A double click ends the pair: a third quick press starts a new one.
  lastButton_ = doubleClick ? 0 : button;
  lastX_ = x;
  lastY_ = y;
  lastPressMs_ = nowMs;
  return TermMouse{TermMouseKind::Down, x, y, button, doubleClick};
}

TermMouse MouseTracker::release(std::uint8_t button, int x, int y) {
  held_ &= ~button;
  return TermMouse{TermMouseKind::Up, x, y, button};
}

}  // namespace varnel
