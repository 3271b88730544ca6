// Mouse input as the terminal reports it, with button state and double clicks worked out.
#pragma once

#include <cstdint>
#include <vector>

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

// A report in the xterm SGR form ESC [ < code ; column ; row, ending in M for a
// press or motion and in m for a release; columns and rows count from 1.
struct SgrMouseReport {
  int code = 0;
  int column = 1;
  int row = 1;
  bool release = false;

  friend bool operator==(const SgrMouseReport&, const SgrMouseReport&) = default;
};

// The ncurses button state (BUTTON1_PRESSED...) that a report stands for.
unsigned long SgrButtonState(const SgrMouseReport& report);

// Follows presses and releases so that motion with a button held becomes a drag
// and a second press of the same button at the same place soon after is a double click.
class MouseTracker {
 public:
  static constexpr long DoubleClickMs = 400;

  // The events in one ncurses mouse report (MEVENT fields): none for motion with no
  // button held, two for a click (a press and release that ncurses read together).
  std::vector<TermMouse> decode(int x, int y, unsigned long bstate, long nowMs);
  // The same for a report that ncurses left to the key decoder.
  std::vector<TermMouse> decode(const SgrMouseReport& report, long nowMs);

 private:
  TermMouse press(std::uint8_t button, int x, int y, long nowMs);
  TermMouse release(std::uint8_t button, int x, int y);

  std::uint8_t held_ = 0;
  std::uint8_t lastButton_ = 0;
  int lastX_ = -1;
  int lastY_ = -1;
  long lastPressMs_ = 0;
};

}  // namespace varnel
