// Key codes: a base key (a code page 437 character or one of the special keys below) plus
// Shift, Ctrl and Alt bits. Build combinations with Shift(), Ctrl() and Alt():
// Alt('X'), Ctrl(Key::F9), Shift(Key::Delete), Ctrl(Key::Insert), Shift(Key::F6).
#pragma once

#include <cstdint>

namespace varnel {

using KeyCode = std::uint16_t;

namespace Key {
// Base keys 0x00-0xFF are characters. A plain character carries no modifier bits (a capital
// is simply the capital). With Ctrl or Alt a letter is always the capital: Alt+x is Alt('X').
constexpr KeyCode None = 0;
constexpr KeyCode Enter = 0x100;
constexpr KeyCode Escape = 0x101;
constexpr KeyCode Tab = 0x102;
constexpr KeyCode Backspace = 0x103;
constexpr KeyCode Insert = 0x104;
constexpr KeyCode Delete = 0x105;
constexpr KeyCode Home = 0x106;
constexpr KeyCode End = 0x107;
constexpr KeyCode PageUp = 0x108;
constexpr KeyCode PageDown = 0x109;
constexpr KeyCode Up = 0x10A;
constexpr KeyCode Down = 0x10B;
constexpr KeyCode Left = 0x10C;
constexpr KeyCode Right = 0x10D;
constexpr KeyCode F1 = 0x111;  // F1 + n - 1 is Fn, n = 1..12
constexpr KeyCode F2 = F1 + 1;
constexpr KeyCode F3 = F1 + 2;
constexpr KeyCode F4 = F1 + 3;
constexpr KeyCode F5 = F1 + 4;
constexpr KeyCode F6 = F1 + 5;
constexpr KeyCode F7 = F1 + 6;
constexpr KeyCode F8 = F1 + 7;
constexpr KeyCode F9 = F1 + 8;
constexpr KeyCode F10 = F1 + 9;
constexpr KeyCode F11 = F1 + 10;
constexpr KeyCode F12 = F1 + 11;

constexpr KeyCode BaseMask = 0x0FFF;
constexpr KeyCode ShiftBit = 0x1000;
constexpr KeyCode CtrlBit = 0x2000;
constexpr KeyCode AltBit = 0x4000;
constexpr KeyCode ModifierMask = ShiftBit | CtrlBit | AltBit;
}  // namespace Key

constexpr KeyCode Function(int n) {
  return static_cast<KeyCode>(Key::F1 + n - 1);
}
constexpr KeyCode Shift(KeyCode k) {
  return k | Key::ShiftBit;
}
constexpr KeyCode Ctrl(KeyCode k) {
  return k | Key::CtrlBit;
}
constexpr KeyCode Alt(KeyCode k) {
  return k | Key::AltBit;
}
constexpr KeyCode BaseKey(KeyCode k) {
  return k & Key::BaseMask;
}
constexpr KeyCode Modifiers(KeyCode k) {
  return k & Key::ModifierMask;
}
constexpr bool IsCharacter(KeyCode k) {
  return k < 0x100;
}

}  // namespace varnel
