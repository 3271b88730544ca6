// Events: keyboard, mouse, command and broadcast. A handler that acts on an event clears it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "ui/core/commands.h"
#include "ui/core/geometry.h"
#include "ui/core/keys.h"

namespace varnel {

// Event kinds are bits so that a view can name the kinds it wants as a mask.
namespace Ev {
constexpr std::uint16_t Nothing = 0;
constexpr std::uint16_t MouseDown = 0x0001;
constexpr std::uint16_t MouseUp = 0x0002;
constexpr std::uint16_t MouseMove = 0x0004;  // moved with a button held (a drag)
constexpr std::uint16_t MouseWheel = 0x0008;
constexpr std::uint16_t KeyDown = 0x0010;
constexpr std::uint16_t Paste = 0x0020;  // text the terminal pasted, in Event::paste
constexpr std::uint16_t Command = 0x0100;
constexpr std::uint16_t Broadcast = 0x0200;

constexpr std::uint16_t Mouse = MouseDown | MouseUp | MouseMove | MouseWheel;
constexpr std::uint16_t Keyboard = KeyDown | Paste;
constexpr std::uint16_t Message = Command | Broadcast;
// Delivered to the focused view chain (and pre/post-processing views), not by position.
constexpr std::uint16_t Focused = Keyboard | Command;
}  // namespace Ev

// A longer paste arrives cut to this length, which is still more than any text holds.
constexpr std::size_t MaxPasteLength = 65536;

namespace MouseButton {
constexpr std::uint8_t Left = 1;
constexpr std::uint8_t Right = 2;
constexpr std::uint8_t Middle = 4;
}  // namespace MouseButton

struct KeyEvent {
  KeyCode code = Key::None;
  // The code page 437 character to insert as text, 0 for keys that type nothing.
  std::uint8_t ch = 0;
};

struct MouseEvent {
  Point where;                  // screen coordinates (global)
  std::uint8_t buttons = 0;     // held; for MouseDown and MouseUp the button concerned
  bool doubleClick = false;     // on MouseDown
  int wheel = 0;                // MouseWheel: -1 up (away from the user), +1 down
  std::uint16_t modifiers = 0;  // Key::ShiftBit, CtrlBit, AltBit
};

class View;

struct MessageEvent {
  Command command = 0;
  View* source = nullptr;  // the view the command comes from or is about, when it names one
  int number = 0;          // CmdSelectWindowNumber: the window's number
};

struct Event {
  std::uint16_t what = Ev::Nothing;
  KeyEvent key;
  MouseEvent mouse;
  MessageEvent message;
  // Ev::Paste: code page 437 text, line breaks CR LF, to be inserted as it stands.
  std::string paste;

  bool is(std::uint16_t mask) const { return (what & mask) != 0; }
  bool isKey(KeyCode code) const { return what == Ev::KeyDown && key.code == code; }
  bool isCommand(Command c) const { return what == Ev::Command && message.command == c; }
  bool isBroadcast(Command c) const { return what == Ev::Broadcast && message.command == c; }
  // Marks the event as handled.
  void clear() { what = Ev::Nothing; }

  // A key press; a plain character key types that character.
  static Event keyDown(KeyCode code);
  static Event keyDown(KeyCode code, std::uint8_t ch);
  static Event command(Command c, View* source = nullptr);
  static Event broadcast(Command c, View* source = nullptr);
  static Event mouseEvent(std::uint16_t what, Point where, std::uint8_t buttons = MouseButton::Left,
                          bool doubleClick = false);
  static Event wheel(Point where, int delta);
  static Event pasted(std::string text);
};

}  // namespace varnel
