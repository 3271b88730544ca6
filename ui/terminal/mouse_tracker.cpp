#include <curses.h>

#include "ui/terminal/term_key.h"
#include "ui/terminal/term_mouse.h"

namespace varnel {
namespace {

struct ButtonMasks {
  std::uint8_t button;
  mmask_t pressed;
  mmask_t released;
};

constexpr ButtonMasks Buttons[] = {
    {ButtonLeft, BUTTON1_PRESSED, BUTTON1_RELEASED},
    {ButtonRight, BUTTON3_PRESSED, BUTTON3_RELEASED},
    {ButtonMiddle, BUTTON2_PRESSED, BUTTON2_RELEASED},
};

std::uint8_t Modifiers(mmask_t bstate) {
  std::uint8_t modifiers = 0;
  if (bstate & BUTTON_SHIFT) modifiers |= ModShift;
  if (bstate & BUTTON_CTRL) modifiers |= ModCtrl;
  if (bstate & BUTTON_ALT) modifiers |= ModAlt;
  return modifiers;
}

}  // namespace

std::optional<TermMouse> MouseTracker::Decode(int x, int y, unsigned long bstate, long nowMs) {
  std::optional<TermMouse> event;
  if (bstate & BUTTON4_PRESSED) {
    event = TermMouse{TermMouseKind::WheelUp, x, y, held_};
  } else if (bstate & BUTTON5_PRESSED) {
    event = TermMouse{TermMouseKind::WheelDown, x, y, held_};
  } else {
    for (const auto& masks : Buttons) {
      if (bstate & masks.pressed) {
        event = Press(masks.button, x, y, nowMs);
        break;
      }
      if (bstate & masks.released) {
        held_ &= ~masks.button;
        event = TermMouse{TermMouseKind::Up, x, y, masks.button};
        break;
      }
    }
    if (!event && (bstate & REPORT_MOUSE_POSITION) && held_ != 0) {
      event = TermMouse{TermMouseKind::Drag, x, y, held_};
    }
  }
  if (event) event->modifiers = Modifiers(bstate);
  return event;
}

TermMouse MouseTracker::Press(std::uint8_t button, int x, int y, long nowMs) {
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

}  // namespace varnel
