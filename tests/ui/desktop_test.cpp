/*
 * Drives a 60x20 application through commands, keys and mouse events and checks how its desktop
 * orders, activates, clips, arranges, moves, closes and shadows windows. The fixture launches the
 * application before each test, and windows opened through it go to the front. Window bounds are
 * in desktop coordinates, while screen reads and clicks lie one row lower, because the desktop
 * starts on screen row 1. Hiding, showing, moving or redrawing an open window directly is done
 * inside h.call.
 */
#include <gtest/gtest.h>

#include "tests/support/ui_app_fixture.h"
#include "ui/core/frame.h"

namespace varnel::test {
namespace {

struct DesktopTest : ::testing::Test {
  // Must be declared before app, which is made by calling launch on it.
  Harness h{60, 20};
  TestApp& app = h.launch<TestApp>();

  // Hands the window over and returns a plain pointer, to be used only while the window is open.
  // The number is optional.
  TestWindow* open(const Rect& r, std::string title, int number = Window::NoNumber) {
    return h.show(std::make_unique<TestWindow>(r, std::move(title), number));
  }
  // Children run from front to back, so the first element is the window on top.
  std::vector<View*> order() const { return app.desktop()->children(); }
};

TEST_F(DesktopTest, NewWindowsComeToTheFrontAndBecomeCurrent) {
  auto* a = open({0, 0, 30, 10}, "A");
  auto* b = open({10, 3, 40, 13}, "B");
  EXPECT_EQ(order(), (std::vector<View*>{b, a}));
  EXPECT_EQ(app.desktop()->current(), b);
  EXPECT_TRUE(b->hasState(State::Active | State::Focused));
  EXPECT_FALSE(a->hasState(State::Active));
  // The active frame is double-lined, the passive one single-lined.
  EXPECT_EQ(h.ch(10, 4), 201);
  EXPECT_EQ(h.ch(0, 1), 218);
}

TEST_F(DesktopTest, OnlyTheSelectedWindowIsActive) {
  auto hidden = std::make_unique<TestWindow>(Rect(0, 0, 30, 10), "Hidden");
  hidden->hide();
  // Taken before the move below, which leaves the unique_ptr empty.
  TestWindow* back = hidden.get();
  h.call([&] { app.insertWindow(std::move(hidden)); });
  // Being inserted is not enough to become active: a hidden window stays passive, and its frame
  // must agree with it.
  EXPECT_FALSE(back->hasState(State::Active));
  EXPECT_FALSE(back->frame()->hasState(State::Active));
  auto* a = open({0, 0, 30, 10}, "A");
  EXPECT_TRUE(a->frame()->hasState(State::Active));
  auto* b = open({5, 1, 35, 11}, "B");
  EXPECT_FALSE(a->frame()->hasState(State::Active));
  EXPECT_TRUE(b->frame()->hasState(State::Active));
}

TEST_F(DesktopTest, WindowsInFrontClipTheOnesBehind) {
  auto* a = open({0, 0, 30, 10}, "A");
  open({10, 3, 40, 13}, "B");
  // This spot lies under B, which covers columns 10 to 39, so the text must not show. The next
  // write goes to column 2, which is free. Window row 5 is screen row 6.
  a->writeText(12, 5, "hidden", WindowColor::FrameActive);
  a->writeText(2, 5, "seen", WindowColor::FrameActive);
  EXPECT_EQ(h.text(2, 6, 4), "seen");  // written at once, no event needed
  EXPECT_NE(h.text(12, 6, 6), "hidden");
  EXPECT_EQ(h.attribute(2, 6), ApplicationPalette()[AppColor::BlueWindow + 1 - 1]);
}

TEST_F(DesktopTest, NextAndPreviousCycleThroughTheWindows) {
  auto* a = open({0, 0, 30, 10}, "A");
  auto* b = open({5, 1, 35, 11}, "B");
  auto* c = open({10, 2, 40, 12}, "C");
  // Starts from c, b, a. Next brings the rearmost window to the front; Previous sends the front
  // one to the back, which here undoes it.
  h.command(CmdNext);
  EXPECT_EQ(order(), (std::vector<View*>{a, c, b}));
  EXPECT_EQ(app.desktop()->current(), a);
  h.command(CmdPrev);
  EXPECT_EQ(order(), (std::vector<View*>{c, b, a}));
  EXPECT_EQ(app.desktop()->current(), c);
}

TEST_F(DesktopTest, PreviousKeepsHiddenWindowsAtTheBack) {
  auto* hidden = open({0, 0, 30, 10}, "Hidden");
  h.call([&] { hidden->hide(); });
  auto* a = open({0, 0, 30, 10}, "A");
  auto* b = open({5, 1, 35, 11}, "B");
  // The order is b, a, hidden. The front window goes behind the last visible one, not to the very
  // end, which would give a, hidden, b.
  h.command(CmdPrev);
  EXPECT_EQ(order(), (std::vector<View*>{a, b, hidden}));
  EXPECT_EQ(app.desktop()->current(), a);
}

TEST_F(DesktopTest, TileAndCascadeArrangeTheTileableWindows) {
  auto* a = open({0, 0, 20, 8}, "A");
  auto* b = open({5, 1, 25, 9}, "B");
  auto* c = open({10, 2, 30, 10}, "C");
  // Cells are handed out from the front window backwards, so c gets the first one.
  h.command(CmdTile);
  // Desktop 60x18; two columns, two rows; the last row holds one window across.
  EXPECT_EQ(c->bounds(), Rect(0, 0, 30, 9));
  EXPECT_EQ(b->bounds(), Rect(30, 0, 60, 9));
  EXPECT_EQ(a->bounds(), Rect(0, 9, 60, 18));
  // Cascading counts from the back: a fills the desktop and each window nearer the front starts
  // one cell further right and down, so the titles behind stay visible. The lower right corner is
  // shared.
  h.command(CmdCascade);
  EXPECT_EQ(a->bounds(), Rect(0, 0, 60, 18));
  EXPECT_EQ(b->bounds(), Rect(1, 1, 60, 18));
  EXPECT_EQ(c->bounds(), Rect(2, 2, 60, 18));
}

TEST_F(DesktopTest, ZoomTogglesBetweenTheWholeDesktopAndTheFormerBounds) {
  auto* a = open({3, 2, 30, 10}, "A");
  h.command(CmdZoom);
  EXPECT_EQ(a->bounds(), Rect(0, 0, 60, 18));
  EXPECT_EQ(h.ch(56, 1), 18);  // the unzoom icon
  // Zoomed, the window starts at the desktop's top, so its title is on screen row 1. Unzooming
  // must bring back the exact former bounds.
  h.doubleClick(20, 1);        // double click on the title row
  EXPECT_EQ(a->bounds(), Rect(3, 2, 30, 10));
}

TEST_F(DesktopTest, CloseAsksTheWindowFirst) {
  auto* a = open({0, 0, 30, 10}, "A");
  auto* b = open({5, 1, 35, 11}, "B");
  // Makes the window refuse, so the command has to leave both windows in place. The close icon
  // goes through the same question.
  b->agree = false;
  h.command(CmdClose);
  EXPECT_EQ(order().size(), 2u);
  b->agree = true;
  h.click(8, 2);  // the close icon of B at (5+3, 1+1)
  EXPECT_EQ(order(), (std::vector<View*>{a}));
  EXPECT_EQ(app.desktop()->current(), a);
  // Column 32 was covered by B but lies beyond A, which ends at column 29, so the background has
  // to be drawn again there.
  EXPECT_EQ(h.ch(32, 5), 176);  // the background shows again where B was
}

TEST_F(DesktopTest, ClosingOrHidingTheFrontWindowSelectsTheNextOneBehind) {
  open({0, 0, 30, 10}, "A");
  auto* b = open({5, 1, 35, 11}, "B");
  auto* c = open({10, 2, 40, 12}, "C");
  open({15, 3, 45, 13}, "D");
  h.command(CmdClose);
  EXPECT_EQ(app.desktop()->current(), c);
  h.call([&] { c->hide(); });
  EXPECT_EQ(app.desktop()->current(), b);
  // D is closed and gone, but the hidden c is still a child of the desktop, so three remain.
  EXPECT_EQ(order().size(), 3u);
}

TEST_F(DesktopTest, KeyboardMoveAndResizeAfterTheResizeCommand) {
  auto* a = open({5, 5, 30, 12}, "A");
  h.key(Ctrl(Key::F5));  // the hidden status-line item
  EXPECT_TRUE(a->hasState(State::Dragging));
  EXPECT_EQ(h.ch(5, 6), 218);  // single lines while dragging
  // The arrows move the window by one cell, to (6, 6, 31, 13), and Shift with an arrow moves the
  // lower right corner, giving 32. Enter keeps the result.
  h.key(Key::Right);
  h.key(Key::Down);
  h.key(Shift(Key::Right));
  h.key(Key::Enter);
  EXPECT_EQ(a->bounds(), Rect(6, 6, 32, 13));
  EXPECT_FALSE(a->hasState(State::Dragging));
  h.command(CmdResize);
  h.key(Key::Left);
  h.key(Shift(Key::Up));
  // Escape throws away both the move and the resize and restores the bounds from before the
  // command.
  h.key(Key::Escape);
  EXPECT_EQ(a->bounds(), Rect(6, 6, 32, 13));
}

TEST_F(DesktopTest, MinimumSizeIsKept) {
  auto* a = open({5, 5, 30, 12}, "A");
  a->minSize = {20, 5};
  h.command(CmdResize);
  // Ten steps would shrink the 25x7 window to a width of 15 and a height below zero. It stops at
  // 20x5 while the top left corner stays where it is.
  for (int i = 0; i < 10; ++i) h.key(Shift(Key::Left));
  for (int i = 0; i < 10; ++i) h.key(Shift(Key::Up));
  h.key(Key::Enter);
  EXPECT_EQ(a->bounds(), Rect(5, 5, 25, 10));
}

TEST_F(DesktopTest, MouseMovesByTheTitleAndResizesByTheCorner) {
  auto* a = open({5, 5, 30, 12}, "A");
  // Screen row 6 is desktop row 5, the title. The window moves by the drag's distance, 3 right and
  // 2 down, and keeps its size.
  h.drag({15, 6}, {18, 8});
  EXPECT_EQ(a->bounds(), Rect(8, 7, 33, 14));
  // bottom-right corner on screen: (32, 14)
  h.drag({32, 14}, {40, 16});
  EXPECT_EQ(a->bounds(), Rect(8, 7, 41, 16));
}

TEST_F(DesktopTest, ClickingAWindowBehindSelectsIt) {
  auto* a = open({0, 0, 30, 10}, "A");
  open({20, 5, 50, 15}, "B");
  h.click(3, 4);
  EXPECT_EQ(app.desktop()->current(), a);
  EXPECT_EQ(order().front(), a);
}

// A title that does not fit loses its beginning, so the file name at the end stays readable. The
// window number has a fixed place counted from the right edge, here column 53.
TEST_F(DesktopTest, LongTitlesAreShortenedToFit) {
  open({0, 0, 26, 6}, "/a/very/long/directory/name/FILE.ASM");
  const std::string top = h.text(0, 1, 26);
  EXPECT_NE(top.find(" ...me/FILE.ASM "), std::string::npos) << top;
  open({30, 0, 60, 6}, "Short", 3);
  const std::string other = h.text(30, 1, 30);
  EXPECT_NE(other.find(" Short "), std::string::npos) << other;
  EXPECT_EQ(h.ch(30 + 30 - 7, 1), '3');
}

TEST_F(DesktopTest, GrayAndCyanSchemesMapToTheirOwnEntries) {
  auto* w = open({0, 0, 20, 6}, "G");
  w->scheme = WindowScheme::Gray;
  // The scheme is a plain field, so the window has to be redrawn before the new colors reach the
  // screen.
  h.call([&] { w->drawView(); });
  EXPECT_EQ(h.attribute(0, 1), ApplicationPalette()[AppColor::GrayWindow + 1 - 1]);
  // Both indexes lie outside the window's own entries, one below the first and one just past the
  // syntax colors. They must give the error attribute, not a neighbouring palette entry.
  EXPECT_EQ(w->mapColor(0), ErrorAttribute);
  EXPECT_EQ(w->mapColor(WindowColor::Syntax + SyntaxColorCount), ErrorAttribute);
}

}  // namespace
}  // namespace varnel::test

namespace varnel::test {
namespace {

// Which cells of a rectangle (screen coordinates) lie in shadow.
std::vector<std::string> ShadowMap(const Harness& h, const Rect& r) {
  std::vector<std::string> rows;
  for (int y = r.a.y; y < r.b.y; ++y) {
    std::string row;
    for (int x = r.a.x; x < r.b.x; ++x) row += h.attribute(x, y) == ShadowAttribute ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

// The map starts at column 3, so the two columns of marks at the right are screen columns 10 and
// 11, and the bottom strip runs from 6 to 11.
TEST_F(DesktopTest, WindowsCastAShadowOverWhatIsBehind) {
  open({4, 2, 10, 6}, "A");  // screen rows 3-6, columns 4-9
  // Two columns right from the second row on, one row below from the third column on.
  EXPECT_EQ(ShadowMap(h, {3, 2, 13, 9}), (std::vector<std::string>{
                                             "..........",  // row 2: above the window
                                             "..........",  // its top row
                                             ".......##.",  //
                                             ".......##.",  //
                                             ".......##.",  // its bottom row
                                             "...######.",  // the row below
                                             "..........",
                                         }));
  EXPECT_EQ(h.ch(11, 4), 176) << "the pattern shows through, darkened";
}

TEST_F(DesktopTest, AShadowMovesWithItsWindowAndStaysOverWindowsBehind) {
  auto* back = open({0, 0, 50, 14}, "Back");
  auto* front = open({4, 2, 20, 8}, "Front");
  // Front ends before column 20, so this cell is in its shadow while belonging to Back.
  EXPECT_EQ(h.attribute(20, 4), ShadowAttribute);
  // Back must take the shadow into account when it draws; otherwise its redraw would wipe out the
  // shadow of the window above it.
  h.call([&] { back->drawView(); });  // the window behind draws itself anew
  EXPECT_EQ(h.attribute(20, 4), ShadowAttribute);
  h.call([&] { front->locate({24, 2, 40, 8}); });
  EXPECT_NE(h.attribute(20, 4), ShadowAttribute) << "the old shadow is gone";
  EXPECT_EQ(h.attribute(40, 4), ShadowAttribute);
  h.call([&] { front->hide(); });
  EXPECT_NE(h.attribute(40, 4), ShadowAttribute);
  h.call([&] { front->show(); });
  EXPECT_EQ(h.attribute(40, 4), ShadowAttribute);
}

TEST_F(DesktopTest, MenuBoxesCastShadowsToo) {
  h.key(Alt('F'));  // a box at columns 0-20 or so from row 1
  const Point exitItem = h.find("Exit");
  // Checked before the scan below, which needs a real row to find the edge on.
  ASSERT_GE(exitItem.y, 0);
  int boxRight = exitItem.x;
  while (h.ch(boxRight, exitItem.y) != 179) ++boxRight;  // the box's right edge
  EXPECT_EQ(h.attribute(boxRight + 1, exitItem.y), ShadowAttribute);
  EXPECT_EQ(h.attribute(boxRight + 2, exitItem.y), ShadowAttribute);
  EXPECT_NE(h.attribute(boxRight + 3, exitItem.y), ShadowAttribute);
  h.key(Key::Escape);
  // Closing the menu must also redraw the cells that were only in its shadow, not just those under
  // the box.
  EXPECT_NE(h.attribute(boxRight + 1, exitItem.y), ShadowAttribute);
}

}  // namespace
}  // namespace varnel::test
