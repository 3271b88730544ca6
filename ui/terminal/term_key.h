// A key as the terminal reports it, before it becomes a framework event.
#pragma once

#include <cstdint>

namespace varnel {

enum class TermKeyCode : std::uint8_t {
  Char,      // `ch` holds the code page 437 character; Ctrl+letter holds the letter
  Function,  // `function` holds 1 to 12
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  Insert,
  Delete,
  Tab,
  Enter,
  Backspace,
  Escape,
};

enum TermModifier : std::uint8_t {
  ModShift = 1,
  ModCtrl = 2,
  ModAlt = 4,
};

struct TermKey {
  TermKeyCode code = TermKeyCode::Char;
  std::uint8_t ch = 0;
  std::uint8_t function = 0;
  std::uint8_t modifiers = 0;

  friend bool operator==(const TermKey&, const TermKey&) = default;
};

constexpr TermKey NamedKey(TermKeyCode code, std::uint8_t modifiers = 0) {
  return {code, 0, 0, modifiers};
}

constexpr TermKey FunctionKey(int number, std::uint8_t modifiers = 0) {
  return {TermKeyCode::Function, 0, static_cast<std::uint8_t>(number), modifiers};
}

constexpr TermKey CharKey(int ch, std::uint8_t modifiers = 0) {
  return {TermKeyCode::Char, static_cast<std::uint8_t>(ch), 0, modifiers};
}

}  // namespace varnel
