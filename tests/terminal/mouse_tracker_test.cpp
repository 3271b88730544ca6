/*
 * Feeds MouseTracker cell positions, curses button masks and times in milliseconds, and compares
 * the events each decode returns. The tracker remembers the held button and the last press, so the
 * calls within a test build on each other and their order matters. SGR reports take a second
 * decode overload, and SgrButtonState expresses them in the same curses masks. Times are passed
 * in, so no test has to wait.
 */
#include <curses.h>
#include <gtest/gtest.h>

#include "ui/terminal/term_key.h"
#include "ui/terminal/term_mouse.h"

namespace varnel::test {

void PrintTo(const TermMouse& m, std::ostream* os) {
  *os << "{kind " << int(m.kind) << " at " << m.x << "," << m.y << " buttons " << int(m.buttons)
      << (m.doubleClick ? " double" : "") << " mods " << int(m.modifiers) << "}";
}

namespace {

using Events = std::vector<TermMouse>;

// Sets the modifiers to 0, so comparing whole events also checks that none were reported.
TermMouse Event(TermMouseKind kind, int x, int y, std::uint8_t buttons, bool doubleClick = false) {
  return {kind, x, y, buttons, doubleClick, 0};
}

TEST(MouseTracker, PressDragRelease) {
  MouseTracker mouse;
  EXPECT_EQ(mouse.decode(4, 2, BUTTON1_PRESSED, 0),
            Events{Event(TermMouseKind::Down, 4, 2, ButtonLeft)});
  // The motion report names no button; ButtonLeft comes from the press before it.
  EXPECT_EQ(mouse.decode(5, 2, REPORT_MOUSE_POSITION, 10),
            Events{Event(TermMouseKind::Drag, 5, 2, ButtonLeft)});
  EXPECT_EQ(mouse.decode(5, 3, BUTTON1_RELEASED, 20),
            Events{Event(TermMouseKind::Up, 5, 3, ButtonLeft)});
  EXPECT_EQ(mouse.decode(6, 3, REPORT_MOUSE_POSITION, 30), Events{})
      << "motion with no button held";
}

TEST(MouseTracker, RightButtonDragKeepsItsButton) {
  MouseTracker mouse;
  mouse.decode(1, 1, BUTTON3_PRESSED, 0);
  EXPECT_EQ(mouse.decode(2, 1, REPORT_MOUSE_POSITION, 1),
            Events{Event(TermMouseKind::Drag, 2, 1, ButtonRight)});
}

// ncurses merges a press and release that arrive in one read into a click.
TEST(MouseTracker, MergedClickIsPressThenRelease) {
  MouseTracker mouse;
  // The extra parentheses keep the commas between the braces from splitting the macro's arguments.
  EXPECT_EQ(mouse.decode(7, 3, BUTTON1_CLICKED, 0),
            (Events{Event(TermMouseKind::Down, 7, 3, ButtonLeft),
                    Event(TermMouseKind::Up, 7, 3, ButtonLeft)}));
  // The merged click counts as a first press, so this one 100 ms later in the same cell completes
  // a double click.
  EXPECT_EQ(mouse.decode(7, 3, BUTTON1_PRESSED, 100),
            Events{Event(TermMouseKind::Down, 7, 3, ButtonLeft, true)});
  // Too late and in another column for the timing rule: here the curses state itself says double,
  // and only the Down event carries the flag.
  EXPECT_EQ(mouse.decode(8, 3, BUTTON1_DOUBLE_CLICKED, 5000),
            (Events{Event(TermMouseKind::Down, 8, 3, ButtonLeft, true),
                    Event(TermMouseKind::Up, 8, 3, ButtonLeft)}));
}

TEST(MouseTracker, Wheel) {
  MouseTracker mouse;
  EXPECT_EQ(mouse.decode(3, 3, BUTTON4_PRESSED, 0), Events{Event(TermMouseKind::WheelUp, 3, 3, 0)});
  EXPECT_EQ(mouse.decode(3, 3, BUTTON5_PRESSED, 0),
            Events{Event(TermMouseKind::WheelDown, 3, 3, 0)});
  // A wheel turn arrives as a press with no release; if it were held, this motion would become a
  // drag.
  EXPECT_EQ(mouse.decode(3, 3, REPORT_MOUSE_POSITION, 0), Events{}) << "wheel holds nothing";
}

TEST(MouseTracker, DoubleClickNeedsSameButtonPlaceAndQuickness) {
  struct Case {
    const char* what;
    mmask_t second;
    int x;
    // Counted from the first press at 0, not from its release at 50: DoubleClickMs + 1 is too slow
    // although it is less than DoubleClickMs after the release.
    long ms;
    bool doubleClick;
  };
  const Case cases[] = {
      {"quick second press", BUTTON1_PRESSED, 7, 200, true},
      {"too slow", BUTTON1_PRESSED, 7, MouseTracker::DoubleClickMs + 1, false},
      {"elsewhere", BUTTON1_PRESSED, 8, 200, false},
      {"other button", BUTTON3_PRESSED, 7, 200, false},
  };
  for (const auto& c : cases) {
    MouseTracker mouse;
    mouse.decode(7, 5, BUTTON1_PRESSED, 0);
    mouse.decode(7, 5, BUTTON1_RELEASED, 50);
    const auto events = mouse.decode(c.x, 5, c.second, c.ms);
    // ASSERT, because events[0] below needs an element.
    ASSERT_EQ(events.size(), 1u) << c.what;
    EXPECT_EQ(events[0].doubleClick, c.doubleClick) << c.what;
  }
}

TEST(MouseTracker, ThirdQuickPressStartsANewPair) {
  MouseTracker mouse;
  EXPECT_FALSE(mouse.decode(1, 1, BUTTON1_PRESSED, 0).at(0).doubleClick);
  EXPECT_TRUE(mouse.decode(1, 1, BUTTON1_PRESSED, 100).at(0).doubleClick);
  // Only 100 ms after the second press, yet single: a double click uses up both of its presses.
  EXPECT_FALSE(mouse.decode(1, 1, BUTTON1_PRESSED, 200).at(0).doubleClick);
}

TEST(MouseTracker, SgrReportsAsNcursesButtonStates) {
  struct Case {
    int code;
    bool release;
    mmask_t state;
  };
  // The low two bits are the button; 4 is Shift, 8 Alt, 16 Ctrl, 32 motion and 64 the wheel. So 34
  // is motion with the right button, whose mask keeps only the motion.
  const Case cases[] = {
      {0, false, BUTTON1_PRESSED},
      {0, true, BUTTON1_RELEASED},
      {1, false, BUTTON2_PRESSED},
      {2, true, BUTTON3_RELEASED},
      {32, false, REPORT_MOUSE_POSITION},
      {34, false, REPORT_MOUSE_POSITION},
      {64, false, BUTTON4_PRESSED},
      {65, false, BUTTON5_PRESSED},
      {66, false, 0},  // sideways wheel
      {3, false, 0},   // no button
      {0 | 4 | 16, false, BUTTON1_PRESSED | BUTTON_SHIFT | BUTTON_CTRL},
      {8 | 64, false, BUTTON4_PRESSED | BUTTON_ALT},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SgrButtonState({c.code, 1, 1, c.release}), c.state)
        << c.code << (c.release ? " release" : " press");
  }
}

TEST(MouseTracker, SgrReportsCountFromOne) {
  MouseTracker mouse;
  // Column 251 and row 5 of the report become cell 250, 4, as events count from zero.
  EXPECT_EQ(mouse.decode(SgrMouseReport{0, 251, 5, false}, 0),
            Events{Event(TermMouseKind::Down, 250, 4, ButtonLeft)});
  EXPECT_EQ(mouse.decode(SgrMouseReport{32, 252, 5, false}, 1),
            Events{Event(TermMouseKind::Drag, 251, 4, ButtonLeft)});
}

TEST(MouseTracker, ModifierKeys) {
  MouseTracker mouse;
  const auto events = mouse.decode(0, 0, BUTTON1_PRESSED | BUTTON_SHIFT | BUTTON_CTRL, 0);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].modifiers, ModShift | ModCtrl);
}

}  // namespace
}  // namespace varnel::test
