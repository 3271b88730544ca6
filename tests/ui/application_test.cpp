/*
 * Drives a whole application on a scripted terminal and checks the screen, the commands that
 * arrive and where the views stand. A Harness of a given size launches a TestApp and feeds it
 * keys, mouse events and resizes; after each step the test reads cells and attributes back or
 * looks at app.commands, which keeps the received commands in order. Where the event loop itself
 * is tested, SteadyInput stands in for the harness. A modal box is opened inside h.call, which
 * comes back to the test while the box still waits for input, so later keys can end it.
 */
#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>

#include "platform/heap_budget.h"
#include "tests/support/ui_app_fixture.h"
#include "ui/controls/dialog.h"
#include "ui/controls/input_line.h"
#include "ui/controls/list_box.h"
#include "ui/controls/message_box.h"

namespace varnel::test {
namespace {

// The three parts share the 10 rows without gap or overlap: row 0, rows 1 to 8 and row 9, as a
// Rect's right and bottom edges lie just outside it.
TEST(Application, LaysOutMenuBarDesktopAndStatusLine) {
  Harness h(40, 10);
  TestApp& app = h.launch<TestApp>();
  EXPECT_EQ(app.menuBar()->bounds(), Rect(0, 0, 40, 1));
  EXPECT_EQ(app.desktop()->bounds(), Rect(0, 1, 40, 9));
  EXPECT_EQ(app.statusLine()->bounds(), Rect(0, 9, 40, 10));
  EXPECT_EQ(h.text(0, 0, 14), " File  Window ");
  EXPECT_EQ(h.text(0, 9, 17), " F2 Save  F3 Open");
  EXPECT_EQ(h.ch(5, 4), 176);
  EXPECT_EQ(h.attribute(5, 4), ApplicationPalette()[0]);
  // AppColor numbers count from 1 and the palette is indexed from 0, hence the - 1. The bar's text
  // starts with a space, so column 1 is the hot letter F and column 2 an ordinary letter.
  EXPECT_EQ(h.attribute(1, 0), ApplicationPalette()[AppColor::MenuShortcut - 1]);
  EXPECT_EQ(h.attribute(2, 0), ApplicationPalette()[AppColor::MenuNormal - 1]);
}

// The count after the launch is the base: one key must add exactly one idle call, so the
// application neither spins while it waits nor leaves idling out.
TEST(Application, IdleRunsWhenTheQueueIsEmptyAndQuitEndsTheLoop) {
  Harness h(40, 10);
  TestApp& app = h.launch<TestApp>();
  const int idles = app.idles;
  EXPECT_GE(idles, 1);
  h.key('a');
  EXPECT_EQ(app.idles, idles + 1);
  h.key(Alt('X'));
  EXPECT_TRUE(h.ended());
}

// Input that keeps coming, like a held key: each event arrives only once the application
// waits for it, so none is ever waiting when it looks without waiting. Quits at the end.
class SteadyInput : public Backend {
 public:
  explicit SteadyInput(std::initializer_list<Event> events) : events_(events) {}
  Point size() const override { return {40, 10}; }
  void present(Screen& screen) override { screen.markPresented(); }
  // A zero timeout finds nothing; any other hands out the next event without really waiting. Once
  // the events are used up it yields the quit command, without which run() would not return.
  std::optional<Event> waitEvent(int timeoutMs) override {
    if (timeoutMs == 0) return std::nullopt;
    if (events_.empty()) return Event::command(CmdQuit);
    const Event e = events_.front();
    events_.pop_front();
    return e;
  }
  std::optional<int> pollKey() override { return std::nullopt; }
  void suspend() override {}
  void resume() override {}

 private:
  std::deque<Event> events_;
};

TEST(Application, IdleRunsBetweenEventsThatKeepComing) {
  SteadyInput input{Event::keyDown('a'), Event::keyDown('b'), Event::keyDown('c')};
  TestApp app(input);
  app.run();
  // Three keys need at least three idle calls. It is a lower bound, so idling around the start or
  // the quit does no harm.
  EXPECT_GE(app.idles, 3);
}

TEST(Application, StatusLineKeysAndClicksSendTheirCommands) {
  Harness h(40, 10);
  TestApp& app = h.launch<TestApp>();
  h.key(Key::F2);
  // Column 3 of the bottom row lies within " F2 Save", so the click has to send the same command
  // as the key before it.
  h.click(3, 9);
  h.key(Ctrl(Key::F5));  // hidden item
  EXPECT_EQ(app.commands, (std::vector<Command>{CmdSave, CmdSave, CmdResize}));
}

TEST(Application, DisabledCommandsAreGreyedAndDoNothing) {
  Harness h(40, 10);
  TestApp& app = h.launch<TestApp>();
  h.call([] { View::disableCommands({CmdSave, CmdDisabled}); });
  // In " F2 Save" column 2 belongs to the key and column 5 to the label. A disabled item loses the
  // separate colour of its key, which returns below when the command is enabled.
  EXPECT_EQ(h.attribute(2, 9), ApplicationPalette()[AppColor::MenuDisabled - 1]);
  h.key(Key::F2);
  h.click(3, 9);
  // Ctrl-F9 is the hot key of the menu item for CmdDisabled, so this covers the menu's keys as
  // well as the status line's.
  h.key(Ctrl(Key::F9));
  EXPECT_TRUE(app.commands.empty());
  h.call([] { View::enableCommand(CmdSave); });
  EXPECT_EQ(h.attribute(2, 9), ApplicationPalette()[AppColor::MenuShortcut - 1]);
  EXPECT_EQ(h.attribute(5, 9), ApplicationPalette()[AppColor::MenuNormal - 1]);
  h.key(Key::F2);
  EXPECT_EQ(app.commands, (std::vector<Command>{CmdSave}));
}

TEST(Menu, AltAndTheHotLetterOpensAMenuAndEnterChooses) {
  Harness h(40, 12);
  TestApp& app = h.launch<TestApp>();
  h.key(Alt('W'));
  EXPECT_EQ(app.menuBar()->openTitle(), 1);
  EXPECT_TRUE(h.contains("Tile"));
  EXPECT_TRUE(h.contains("Ctrl-F9"));
  h.key(Alt('F'));
  EXPECT_EQ(app.menuBar()->openTitle(), 0);
  EXPECT_FALSE(h.contains("Tile"));
  // The highlight starts on "Open...", so one step down reaches "New".
  h.key(Key::Down);
  h.key(Key::Enter);
  EXPECT_EQ(app.menuBar()->openTitle(), -1);
  EXPECT_FALSE(h.contains("Open..."));
  ASSERT_EQ(app.commands.size(), 1u);
  EXPECT_EQ(app.commands[0], CmdNew);
}

TEST(Menu, HotLettersArrowsAndEscape) {
  Harness h(40, 12);
  TestApp& app = h.launch<TestApp>();
  h.key(Alt('F'));
  h.key(Key::Right);
  EXPECT_EQ(app.menuBar()->openTitle(), 1);
  // With a menu open, a hot letter works without Alt and looks only for an item: "p" takes Program
  // from the Window menu.
  h.key('p');
  EXPECT_EQ(app.commands, (std::vector<Command>{CmdProgram}));
  h.key(Alt('F'));
  h.key(Key::Escape);
  EXPECT_EQ(app.menuBar()->openTitle(), -1);
  EXPECT_EQ(app.commands.size(), 1u);
}

TEST(Menu, SeparatorsAreDrawnAndSkipped) {
  Harness h(40, 12);
  TestApp& app = h.launch<TestApp>();
  h.key(Alt('F'));
  const Point exit = h.find("Exit");
  ASSERT_GE(exit.x, 0);
  // An item's text starts two columns right of the menu's frame, so this is the frame's cell on
  // the row above "Exit", where the separator joins it.
  const Point line{exit.x - 2, exit.y - 1};
  EXPECT_EQ(h.text(line.x, line.y, 3), "├──");
  h.click(line.x + 4, line.y);
  EXPECT_EQ(app.menuBar()->openTitle(), 0) << "a click on the separator chooses nothing";
  h.key(Key::Down);
  h.key(Key::Down);  // from New over the separator to Exit
  h.key(Key::Enter);
  EXPECT_TRUE(h.ended());
  EXPECT_TRUE(app.commands.empty());
}

// A disabled item ignores both its hot letter and a click, and the menu stays open instead of
// closing as it would after a choice.
TEST(Menu, DisabledItemsCannotBeChosen) {
  Harness h(40, 12);
  TestApp& app = h.launch<TestApp>();
  h.call([] { View::disableCommand(CmdDisabled); });
  h.key(Alt('W'));
  const Point off = h.find("Off");
  ASSERT_GE(off.x, 0);
  EXPECT_EQ(h.attribute(off.x, off.y), ApplicationPalette()[AppColor::MenuDisabled - 1]);
  h.key('o');
  h.click(off.x, off.y);
  EXPECT_EQ(app.menuBar()->openTitle(), 1);
  EXPECT_TRUE(app.commands.empty());
}

TEST(Menu, HotKeysWorkWithTheMenusClosedAndTheMouseChooses) {
  Harness h(40, 12);
  TestApp& app = h.launch<TestApp>();
  h.key(Ctrl(Key::F9));
  h.click(1, 0);  // opens "File"
  EXPECT_EQ(app.menuBar()->openTitle(), 0);
  const Point item = h.find("New");
  h.click(item.x, item.y);
  EXPECT_EQ(app.commands, (std::vector<Command>{CmdDisabled, CmdNew}));
  h.click(1, 0);
  // Closing this way sends nothing: the count of commands below is still the 2 from before.
  h.click(30, 8);  // outside: closes
  EXPECT_EQ(app.menuBar()->openTitle(), -1);
  EXPECT_EQ(app.commands.size(), 2u);
}

TEST(Menu, HotKeysAndStatusKeysWorkWithAMenuOpen) {
  struct Case {
    KeyCode open, key;
    Command expected;
  };
  const Case cases[] = {
      {Alt('F'), Ctrl(Key::F9), CmdDisabled},  // an item of another menu
      {Alt('W'), Key::F2, CmdSave},            // a status-line key
  };
  for (const Case& c : cases) {
    // A fresh application for each case, so that a command of the first cannot pass for one of the
    // second.
    Harness h(40, 12);
    TestApp& app = h.launch<TestApp>();
    h.key(c.open);
    h.key(c.key);
    EXPECT_EQ(app.menuBar()->openTitle(), -1);
    EXPECT_EQ(app.commands, (std::vector<Command>{c.expected}));
  }
}

TEST(Menu, PressDragAndReleaseChoosesAnItem) {
  Harness h(40, 12);
  TestApp& app = h.launch<TestApp>();
  h.mouseDown(8, 0);  // "Window"
  EXPECT_EQ(app.menuBar()->openTitle(), 1);
  // The place is noted while the menu is open. It still holds after the detour over "File",
  // because the Window menu reopens where it was.
  const Point program = h.find("Program");
  h.mouseMove(1, 0);  // over "File": its menu replaces the other
  EXPECT_FALSE(h.contains("Program"));
  h.mouseMove(8, 0);
  h.mouseMove(program.x, program.y);
  h.mouseUp(program.x, program.y);
  EXPECT_EQ(app.menuBar()->openTitle(), -1);
  EXPECT_EQ(app.commands, (std::vector<Command>{CmdProgram}));
}

TEST(Menu, F10DoesNotOpenTheMenuBar) {
  Harness h(40, 12);
  TestApp& app = h.launch<TestApp>();
  h.key(Key::F10);
  EXPECT_EQ(app.menuBar()->openTitle(), -1);
}

// The window shown last is current. Alt-1 must also bring "One" to the front, and the front of
// children() is the topmost view.
TEST(Application, AltDigitSelectsTheWindowWithThatNumber) {
  Harness h(60, 20);
  h.launch<TestApp>();
  auto* one = h.show(std::make_unique<TestWindow>(Rect(0, 0, 30, 10), "One", 1));
  auto* two = h.show(std::make_unique<TestWindow>(Rect(5, 2, 35, 12), "Two", 2));
  EXPECT_EQ(h.desktop().current(), two);
  h.key(Alt('1'));
  EXPECT_EQ(h.desktop().current(), one);
  EXPECT_EQ(h.desktop().children().front(), one);
}

TEST(Application, QuitAsksEveryWindowAndStopsWhenOneRefuses) {
  Harness h(60, 20);
  h.launch<TestApp>();
  auto* a = h.show(std::make_unique<TestWindow>(Rect(0, 0, 30, 10), "A"));
  auto* b = h.show(std::make_unique<TestWindow>(Rect(5, 2, 35, 12), "B"));
  // A's refusal alone keeps the program running, though B has been asked too. The second Alt-X
  // asks afresh and gets through once A agrees.
  a->agree = false;
  h.key(Alt('X'));
  EXPECT_FALSE(h.ended());
  EXPECT_EQ(a->asked, 1);
  EXPECT_GE(b->asked, 1);
  a->agree = true;
  h.key(Alt('X'));
  EXPECT_TRUE(h.ended());
}

TEST(Application, InsertWindowRefusesInvalidWindowsAndReportsLowMemory) {
  struct MemoryApp : TestApp {
    using TestApp::TestApp;
    // Counts the reports instead of showing them, so no box gets in the way of the calls under
    // test.
    void outOfMemory() override { ++reports; }
    int reports = 0;
  };
  Harness h(60, 20);
  MemoryApp& app = h.launch<MemoryApp>();
  struct Invalid : Window {
    Invalid() : Window(Rect(0, 0, 20, 8), "x") {}
    bool valid(Command) override { return false; }
  };
  h.call([&] {
    EXPECT_EQ(app.insertWindow(std::make_unique<Invalid>()), nullptr);
    EXPECT_EQ(app.insertWindow(std::unique_ptr<Window>()), nullptr);
    EXPECT_NE(app.insertWindow(std::make_unique<Window>(Rect(0, 0, 20, 8), "ok")), nullptr);
  });
  // Of the three insertions only "ok" reached the desktop, and only one report was made: being
  // refused and being out of memory are separate outcomes.
  EXPECT_EQ(app.reports, 1);
  EXPECT_EQ(app.desktop()->children().size(), 1u);
  // The budget is kept to be put back, and the dialog is built before it shrinks, so that only
  // insertWindow and executeDialog meet the shortage.
  const std::size_t budget = HeapBudget();
  Dialog dialog(Rect(0, 0, 20, 6), "d");
  h.call([&] {
    // One byte below the reserve the application wants free. The window is refused and the dialog
    // ends as if cancelled, each with a report, which takes the count from 1 to 3.
    SetHeapBudget(app.lowMemoryBytes - 1);
    EXPECT_EQ(app.insertWindow(std::make_unique<Window>(Rect(0, 0, 20, 8), "low")), nullptr);
    EXPECT_EQ(app.executeDialog(dialog), CmdCancel);
    SetHeapBudget(budget);
  });
  EXPECT_EQ(app.reports, 3);
}

TEST(Application, DosShellSuspendsAndRedrawsEverything) {
  Harness h(40, 10);
  TestApp& app = h.launch<TestApp>();
  int shells = 0;
  // Replaces the real shell, so the test only counts the call.
  app.shell = [&] { ++shells; };
  const long before = h.backend().cellsPresented();
  h.command(CmdDosShell);
  EXPECT_EQ(shells, 1);
  EXPECT_EQ(h.backend().suspensions(), 1);
  // 40 x 10 = 400 cells, the whole screen: whatever ran in between may have overwritten any of it,
  // so presenting only the changed cells would leave remains.
  EXPECT_EQ(h.backend().cellsPresented() - before, 400);
  EXPECT_EQ(h.text(0, 9, 8), " F2 Save");
}

TEST(Application, ResizeLaysEverythingOutAgain) {
  Harness h(40, 10);
  TestApp& app = h.launch<TestApp>();
  auto* w = h.show(std::make_unique<Window>(Rect(0, 0, 40, 8), "W"));
  h.resize(80, 20);
  EXPECT_EQ(app.desktop()->bounds(), Rect(0, 1, 80, 19));
  EXPECT_EQ(app.statusLine()->bounds(), Rect(0, 19, 80, 20));
  // A window's bounds are relative to the desktop, so one that filled the old 40 x 8 desktop fills
  // the new one of 80 x 18.
  EXPECT_EQ(w->bounds(), Rect(0, 0, 80, 18));
  EXPECT_EQ(h.width(), 80);
  EXPECT_EQ(h.text(0, 19, 8), " F2 Save");
}

TEST(Application, EverythingComesBackAfterTheScreenShrinksAndGrowsAgain) {
  Harness h(80, 25);
  TestApp& app = h.launch<TestApp>();
  auto* w = h.show(std::make_unique<Window>(Rect(3, 2, 41, 13), "W"));
  // At 12 x 4 and 1 x 1 the window cannot keep its shape. If each step were worked out from the
  // squeezed bounds of the last, the rounding would add up and the way back would miss the
  // starting place.
  for (const Point size : {Point{83, 27}, Point{12, 4}, Point{1, 1}, Point{100, 30}}) {
    h.resize(size.x, size.y);
  }
  h.resize(80, 25);
  EXPECT_EQ(app.desktop()->bounds(), Rect(0, 1, 80, 24));
  EXPECT_EQ(app.statusLine()->bounds(), Rect(0, 24, 80, 25));
  EXPECT_EQ(w->bounds(), Rect(3, 2, 41, 13));
  h.resize(40, 12);
  // Placing the window by hand sets a new starting point. It takes half the width and all the
  // height of the 40 x 10 desktop, hence 40 x 20 once the desktop is 80 x 20.
  h.call([&] { w->locate(Rect(0, 0, 20, 10)); });
  h.resize(80, 22);
  EXPECT_EQ(w->bounds(), Rect(0, 0, 40, 20)) << "grown from where it was put";
}

}  // namespace
}  // namespace varnel::test

namespace varnel::test {
namespace {

// An input line focused in a window on the desktop: its cursor blinks.
struct CursorScene {
  // The members are initialised in the order they are declared and each uses the ones before it,
  // so this order must stay.
  Harness h{60, 20};
  TestApp& app = h.launch<TestApp>();
  Dialog* window = h.show(std::make_unique<Dialog>(Rect(0, 0, 30, 10), "Edit"));
  InputLine* line = [this] {
    auto* l = window->insert(std::make_unique<InputLine>(Rect(2, 2, 20, 3), 20));
    // Lets the application handle the insertion first, so the cursor is already in its place when
    // a test starts.
    h.settle();
    return l;
  }();
};

TEST(Cursor, HiddenWhileAMenuIsOpen) {
  CursorScene s;
  EXPECT_TRUE(s.h.cursor().visible);
  s.h.key(Alt('F'));
  EXPECT_FALSE(s.h.cursor().visible);
  s.h.key(Key::Right);  // the next menu
  EXPECT_FALSE(s.h.cursor().visible);
  s.h.key(Key::Escape);
  EXPECT_TRUE(s.h.cursor().visible);
}

TEST(Cursor, HiddenWhileAListOrADialogWithoutInputLineHasTheFocus) {
  CursorScene s;
  auto* list = s.window->insert(std::make_unique<ListBox>(Rect(2, 4, 20, 8), 1, nullptr));
  list->newList({"one", "two"});
  // The list takes the focus from the input line within the same window, so the cursor depends on
  // the focused view and not on the window.
  s.h.call([&] { list->select(); });
  EXPECT_FALSE(s.h.cursor().visible);
  s.h.call([&] { s.line->select(); });
  EXPECT_TRUE(s.h.cursor().visible);
  s.h.call(
      [] { MessageBox("Only buttons.", MessageBoxFlag::Information | MessageBoxFlag::OkButton); });
  EXPECT_TRUE(s.h.contains("Only buttons."));
  EXPECT_FALSE(s.h.cursor().visible);
  // Ends the box, and the focus goes back to the input line without a new select().
  s.h.key(Key::Enter);
  EXPECT_TRUE(s.h.cursor().visible);
}

TEST(Menu, TheFirstItemThatCanBeChosenIsHighlighted) {
  Harness h(40, 12);
  h.launch<TestApp>();
  h.call([] { View::disableCommands({CmdTile, CmdCascade}); });
  h.key(Alt('W'));
  const Point tile = h.find("Tile"), next = h.find("Next");
  EXPECT_EQ(h.attribute(tile.x, tile.y), ApplicationPalette()[AppColor::MenuDisabled - 1]);
  // Tile and Cascade are passed over, so the highlight opens on Next. The second letter is read
  // because the first may have the hot letter's colour.
  EXPECT_EQ(h.attribute(next.x + 1, next.y), ApplicationPalette()[AppColor::MenuSelected - 1]);
  h.key(Key::End);  // the last enabled one: Program
  const Point program = h.find("Program");
  EXPECT_EQ(h.attribute(program.x + 1, program.y),
            ApplicationPalette()[AppColor::MenuSelected - 1]);
  h.key(Key::Escape);
  // These add to the two disabled above, which leaves no item of the Window menu enabled.
  h.call([] { View::disableCommands({CmdNext, CmdDisabled, CmdProgram}); });
  h.key(Alt('W'));  // nothing can be chosen: the first item all the same
  EXPECT_EQ(h.attribute(tile.x + 1, tile.y),
            ApplicationPalette()[AppColor::MenuSelectedDisabled - 1]);
}

}  // namespace
}  // namespace varnel::test

namespace varnel::test {
namespace {

TEST(Application, AModalBoxStaysOnScreenWhenTheTerminalShrinks) {
  Harness h(80, 25);
  Application& app = h.launch<TestApp>();
  h.call(
      [] { MessageBox("Still here?", MessageBoxFlag::Confirmation | MessageBoxFlag::OkButton); });
  View* box = app.desktop()->current();
  ASSERT_NE(box, nullptr);
  const Rect centred = box->bounds();
  // The box is 40 x 9 on a desktop of 80 x 23: (80 - 40) / 2 = 20 and (23 - 9) / 2 = 7.
  EXPECT_EQ(centred, Rect(20, 7, 60, 16));
  h.resize(45, 12);  // a desktop of 45 x 10: moved, not cut
  // The corner goes only as far as needed: 45 - 40 = 5 and 10 - 9 = 1. Centring again would have
  // given column 2.
  EXPECT_EQ(box->bounds(), Rect(5, 1, 45, 10));
  EXPECT_TRUE(h.contains("OK"));
  h.resize(30, 8);  // smaller than the box: its corner kept, the rest cut at the screen's edges
  EXPECT_EQ(box->bounds(), Rect(0, 0, 40, 9));
  EXPECT_TRUE(h.contains("Still here?"));
  h.resize(80, 25);
  EXPECT_EQ(box->bounds(), centred);
  h.key(Key::Enter);
  EXPECT_EQ(app.desktop()->current(), nullptr);
}

}  // namespace
}  // namespace varnel::test
