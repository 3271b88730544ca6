// Mouse input as the terminal reports it, with button state and double clicks worked out.
#pragma once

#include <cstdint>
#include <optional>

namespace varnel {

enum class TermMouseKind : std::uint8_t { Down, Up, Drag, WheelUp, WheelDown };

enum TermButton : std::uint8_t {
  ButtonLeft = 1,
  ButtonRight = 2,
  ButtonMiddle = 4,
};

struct TermMouse {
  TermMouseKind kind = TermMouseKind::Down;
  int x = 0;
  int y = 0;
  std::uint8_t buttons = 0;  // held after the event; for Down and Up the button concerned
  bool doubleClick = false;
  std::uint8_t modifiers = 0;  // TermModifier bits

  friend bool operator==(const TermMouse&, const TermMouse&) = default;
};

// Follows presses and releases so that motion with a button held becomes a drag
// and a second press of the same button at the same place soon after is a double click.
class MouseTracker {
 public:
  static constexpr long DoubleClickMs = 400;

  // One ncurses mouse report (MEVENT fields); nothing for motion with no button held
  // and for reports that carry no button change.
  std::optional<TermMouse> Decode(int x, int y, unsigned long bstate, long nowMs);

 private:
  TermMouse Press(std::uint8_t button, int x, int y, long nowMs);

  std::uint8_t held_ = 0;
  std::uint8_t lastButton_ = 0;
  int lastX_ = -1;
  int lastY_ = -1;
  long lastPressMs_ = 0;
};

}  // namespace varnel
