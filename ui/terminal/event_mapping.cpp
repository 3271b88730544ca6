/*
 * Turns decoded terminal keys and mouse reports into the events of the framework. A key goes
 * through ToKeyEvent(), which joins its code with the modifier bits and decides whether it carries
 * a character; a mouse report is translated field by field.
 */
#include "ui/terminal/event_mapping.h"

#include <array>

namespace varnel {
namespace {

// ToEvent() passes mouse.buttons on unconverted, which is right only while both sets of bits
// agree.
static_assert(ButtonLeft == MouseButton::Left && ButtonRight == MouseButton::Right &&
              ButtonMiddle == MouseButton::Middle);

KeyCode ModifierBits(std::uint8_t modifiers) {
  KeyCode bits = 0;
  if (modifiers & ModShift) bits |= Key::ShiftBit;
  if (modifiers & ModCtrl) bits |= Key::CtrlBit;
  if (modifiers & ModAlt) bits |= Key::AltBit;
  return bits;
}

KeyCode FrameworkKey(TermKeyCode code) {
  switch (code) {
    case TermKeyCode::Up:
      return Key::Up;
    case TermKeyCode::Down:
      return Key::Down;
    case TermKeyCode::Left:
      return Key::Left;
    case TermKeyCode::Right:
      return Key::Right;
    case TermKeyCode::Home:
      return Key::Home;
    case TermKeyCode::End:
      return Key::End;
    case TermKeyCode::PageUp:
      return Key::PageUp;
    case TermKeyCode::PageDown:
      return Key::PageDown;
    case TermKeyCode::Insert:
      return Key::Insert;
    case TermKeyCode::Delete:
      return Key::Delete;
    case TermKeyCode::Tab:
      return Key::Tab;
    case TermKeyCode::Enter:
      return Key::Enter;
    case TermKeyCode::Backspace:
      return Key::Backspace;
    case TermKeyCode::Escape:
      return Key::Escape;
    // Characters and function keys need the other fields of the TermKey, so ToKeyEvent() handles
    // them before calling this.
    case TermKeyCode::Char:
    case TermKeyCode::Function:
      break;
  }
  return Key::None;
}

}  // namespace

KeyEvent ToKeyEvent(const TermKey& key) {
  const KeyCode modifiers = ModifierBits(key.modifiers);
  if (key.code == TermKeyCode::Function) {
    return {static_cast<KeyCode>(Function(key.function) | modifiers), 0};
  }
  if (key.code != TermKeyCode::Char) {
    return {static_cast<KeyCode>(FrameworkKey(key.code) | modifiers), 0};
  }
  // Without modifiers the character is both key code and text; the other branches give 0 as text,
  // so Ctrl and Alt combinations type nothing.
  if (modifiers == 0) return {key.ch, key.ch};
  const bool lower = key.ch >= 'a' && key.ch <= 'z';
  // Alt+x arrives as 'x' (120): 120 - 97 + 65 = 88, 'X', joined with Key::AltBit.
  const std::uint8_t base = lower ? key.ch - 'a' + 'A' : key.ch;
  return {static_cast<KeyCode>(base | modifiers), 0};
}

Event ToEvent(const TermKey& key) {
  const KeyEvent event = ToKeyEvent(key);
  return Event::keyDown(event.code, event.ch);
}

Event ToEvent(const TermMouse& mouse) {
  // Indexed by the value of TermMouseKind, so the order must follow that enum. Both wheel
  // directions share one event kind and differ in the sign set below.
  constexpr std::array<std::uint16_t, 5> kinds = {Ev::MouseDown, Ev::MouseUp, Ev::MouseMove,
                                                  Ev::MouseWheel, Ev::MouseWheel};
  Event event = Event::mouseEvent(kinds[static_cast<int>(mouse.kind)], {mouse.x, mouse.y},
                                  mouse.buttons, mouse.doubleClick);
  if (mouse.kind == TermMouseKind::WheelUp) event.mouse.wheel = -1;
  if (mouse.kind == TermMouseKind::WheelDown) event.mouse.wheel = 1;
  event.mouse.modifiers = ModifierBits(mouse.modifiers);
  return event;
}

}  // namespace varnel
