/*
 * Checks the translation of decoded terminal input into framework events by ToEvent, which takes
 * either a key or a mouse report. Keys run through a table that gives the expected code and
 * character; mouse reports are checked one by one for event type, position, buttons, modifiers and
 * wheel direction.
 */
#include <gtest/gtest.h>

#include "ui/terminal/event_mapping.h"

namespace varnel::test {
namespace {

TEST(EventMapping, KeysBecomeFrameworkKeyCodes) {
  struct Case {
    const char* what;
    TermKey key;
    KeyCode code;
    std::uint8_t ch;
  };
  // Only plain characters carry a nonzero ch, equal to their code; named keys and Alt or Ctrl
  // combinations have 0. Case survives in a plain letter but not under Alt: 'x' and 'X' both give
  // Alt('X'). The ä is 132, its place in code page 437.
  const Case cases[] = {
      {"F9", FunctionKey(9), Key::F9, 0},
      {"Ctrl-F9", FunctionKey(9, ModCtrl), Ctrl(Key::F9), 0},
      {"Alt-F3", FunctionKey(3, ModAlt), Alt(Key::F3), 0},
      {"Shift-F6", FunctionKey(6, ModShift), Shift(Key::F6), 0},
      {"Shift-Del", NamedKey(TermKeyCode::Delete, ModShift), Shift(Key::Delete), 0},
      {"Ctrl-Ins", NamedKey(TermKeyCode::Insert, ModCtrl), Ctrl(Key::Insert), 0},
      {"Shift-Tab", NamedKey(TermKeyCode::Tab, ModShift), Shift(Key::Tab), 0},
      {"Ctrl-Shift-Left", NamedKey(TermKeyCode::Left, ModCtrl | ModShift), Ctrl(Shift(Key::Left)),
       0},
      {"Escape", NamedKey(TermKeyCode::Escape), Key::Escape, 0},
      {"Enter", NamedKey(TermKeyCode::Enter), Key::Enter, 0},
      {"a", CharKey('a'), 'a', 'a'},
      {"capital A", CharKey('A'), 'A', 'A'},
      {"ä", CharKey(132), 132, 132},
      {"Alt-x", CharKey('x', ModAlt), Alt('X'), 0},
      {"Alt-X", CharKey('X', ModAlt), Alt('X'), 0},
      {"Alt-1", CharKey('1', ModAlt), Alt('1'), 0},
      {"Ctrl-Y", CharKey('Y', ModCtrl), Ctrl('Y'), 0},
  };
  for (const auto& c : cases) {
    const Event event = ToEvent(c.key);
    // The type comes first because the key fields checked next belong to a key event.
    EXPECT_EQ(event.what, Ev::KeyDown) << c.what;
    EXPECT_EQ(event.key.code, c.code) << c.what;
    EXPECT_EQ(event.key.ch, c.ch) << c.what;
  }
}

TEST(EventMapping, MouseReports) {
  const Event down = ToEvent(TermMouse{TermMouseKind::Down, 3, 4, ButtonLeft, true, ModShift});
  EXPECT_EQ(down.what, Ev::MouseDown);
  // The extra parentheses keep the preprocessor from splitting the macro's arguments at the comma
  // inside the braces.
  EXPECT_EQ(down.mouse.where, (Point{3, 4}));
  EXPECT_EQ(down.mouse.buttons, MouseButton::Left);
  EXPECT_TRUE(down.mouse.doubleClick);
  EXPECT_EQ(down.mouse.modifiers, Key::ShiftBit);

  // A drag has no event type of its own: it arrives as a mouse move that still names the button
  // held.
  const Event drag = ToEvent(TermMouse{TermMouseKind::Drag, 5, 4, ButtonRight});
  EXPECT_EQ(drag.what, Ev::MouseMove);
  EXPECT_EQ(drag.mouse.buttons, MouseButton::Right);

  EXPECT_EQ(ToEvent(TermMouse{TermMouseKind::Up, 5, 4, ButtonLeft}).what, Ev::MouseUp);
  const Event up = ToEvent(TermMouse{TermMouseKind::WheelUp, 1, 1});
  EXPECT_EQ(up.what, Ev::MouseWheel);
  // The sign gives the direction, -1 for up and 1 for down, under the one type MouseWheel.
  EXPECT_EQ(up.mouse.wheel, -1);
  EXPECT_EQ(ToEvent(TermMouse{TermMouseKind::WheelDown, 1, 1}).mouse.wheel, 1);
}

}  // namespace
}  // namespace varnel::test
