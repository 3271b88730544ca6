// The message line, the memory view and the clock: texts, cuts, formats, places on resize.
#include <optional>

#include "ide/clock_view.h"
#include "ide/memory_view.h"
#include "ide/message_line.h"
#include "platform/heap_budget.h"
#include "tests/ide/app_fixture.h"

namespace varnel::test {
namespace {

TEST_F(IdeAppTest, MessageLineKeepsEightyCharactersAndShowsWhatFits) {
  IdeApplication& a = start();
  const std::string label(32, 'L');
  // 19 characters and 32 more make 51: within the 80 the line keeps, but beyond the 39 it can
  // show. The screen therefore ends after 20 of the L's, while text() returns them all.
  a.messageLine().setText("undefiniertes Label" + label);
  h().settle();
  EXPECT_EQ(a.messageLine().text(), "undefiniertes Label" + label);
  EXPECT_EQ(h().text(41, 24, 39), "undefiniertes Label" + label.substr(0, 20));

  a.messageLine().setText(std::string(90, 'x'));
  // The cut to 80 happens when the text is set, so the last 10 characters are lost and not just
  // hidden.
  EXPECT_EQ(a.messageLine().text(), std::string(80, 'x'));
  a.messageLine().setText("Zyklischer Includeaufruf");
  h().settle();
  // 24 characters and 15 blanks fill the 39 cells: a shorter text must wipe out the rest of the
  // longer one before it.
  EXPECT_EQ(h().text(41, 24, 39), "Zyklischer Includeaufruf" + std::string(15, ' '));
}

TEST(FormatFreeMemory, RightAlignsAndSwitchesToKibibytesBeyondTheField) {
  struct Case {
    std::size_t bytes;
    const char* shown;
  };
  // 9999999 is the last value with 7 digits. One more byte switches to KiB, rounded down: 10000000
  // / 1024 = 9765.6 gives "9765K".
  for (const Case& c : {Case{0, "      0"}, Case{327680, " 327680"}, Case{9999999, "9999999"},
                        Case{10000000, "  9765K"}, Case{33554432, " 32768K"}})
    EXPECT_EQ(FormatFreeMemory(c.bytes, 7), c.shown) << c.bytes;
}

TEST_F(IdeAppTest, MemoryViewFollowsEveryChargeWithoutAnyOtherEvent) {
  IdeApplication& a = start();
  SetHeapBudget(327680);
  h().settle();
  const std::size_t free = HeapFree();
  // Under the small budget the view shows bytes, right-aligned in its 7 cells.
  const auto inBytes = [](std::size_t bytes) {
    const std::string digits = std::to_string(bytes);
    return std::string(7 - digits.size(), ' ') + digits;
  };
  EXPECT_EQ(h().bytes(72, 0, 7), inBytes(free));
  // The optional lets the test choose when the charge begins and ends: emplace() takes the 1000
  // bytes and reset() gives them back.
  std::optional<BudgetCharge> charge;
  h().call([&] { charge.emplace(1000); });
  EXPECT_EQ(h().bytes(72, 0, 7), inBytes(free - 1000));
  EXPECT_EQ(a.memoryView().lastShown(), static_cast<std::int64_t>(free - 1000));
  h().call([&] { charge.reset(); });
  EXPECT_EQ(h().bytes(72, 0, 7), inBytes(free));
  // The budget outlives the application and this fixture's TearDown() does not restore it, so the
  // tests that follow would run with the small one.
  SetHeapBudget(VARNEL_HEAP_LARGE);
}

TEST_F(IdeAppTest, OpeningAndClosingAWindowGivesTheMemoryBack) {
  start();
  const std::string before = h().bytes(72, 0, 7);
  const std::size_t free = HeapFree();
  h().command(CmdNew);
  EXPECT_LT(HeapFree(), free);
  // The view counts in KiB under the large budget, so the window has to cost enough to change the
  // rounded figure.
  EXPECT_NE(h().bytes(72, 0, 7), before);
  h().key(Alt(Key::F3));
  h().settle();
  EXPECT_EQ(HeapFree(), free);
  EXPECT_EQ(h().bytes(72, 0, 7), before);
}

// A clock stopped at a time of the test's choice.
class StoppedClock : public ClockView {
 public:
  StoppedClock(const Rect& r, TimeOfDay t) : ClockView(r), time_(t) {}

 protected:
  // ClockView takes its time from now(), so this override fixes what update() writes.
  TimeOfDay now() const override { return time_; }

 private:
  TimeOfDay time_;
};

TEST(ClockView, ShowsTwoDigitsForEachPartWithLeadingZeros) {
  struct Case {
    int h, m, s;
    const char* shown;
  };
  for (const Case& c :
       {Case{9, 5, 7, "09:05:07"}, Case{0, 0, 0, "00:00:00"}, Case{23, 59, 59, "23:59:59"}}) {
    Harness h(20, 5);
    auto* clock = h.show(
        std::make_unique<StoppedClock>(Rect(2, 1, 10, 2), ClockView::TimeOfDay{c.h, c.m, c.s}));
    h.call([&] { clock->update(); });
    EXPECT_EQ(clock->text(), c.shown);
    // The view's row 1 appears in screen row 2; its width of 10 - 2 = 8 cells just holds hh:mm:ss.
    EXPECT_EQ(h.text(2, 2, 8), c.shown);
  }
}

TEST_F(IdeAppTest, TheViewsKeepTheirPlacesAtTheRightEdgeWhenTheScreenResizes) {
  IdeApplication& a = start();
  h().resize(100, 30);
  // The views keep their distance from the right edge: with 20 more columns the message line moves
  // from 41 to 61, the memory from 72 to 92 and the clock from 63 to 83.
  EXPECT_EQ(a.messageLine().bounds(), Rect(61, 29, 100, 30));
  EXPECT_EQ(a.memoryView().bounds(), Rect(92, 0, 99, 1));
  EXPECT_EQ(a.clockView().bounds(), Rect(83, 0, 91, 1));
  EXPECT_EQ(h().text(61, 29, 11), "Kein Fehler");
  EXPECT_EQ(h().bytes(92, 0, 7), FormatFreeMemory(HeapFree(), 7));
}

}  // namespace
}  // namespace varnel::test

namespace varnel::test {
namespace {

TEST_F(IdeAppTest, OnANarrowScreenTheMessageLineStartsAtTheLeftAndTheIndicatorsLeaveTheTitles) {
  IdeApplication& a = start({}, 40, 12);
  // 39 cells from the right edge is column 1 on a screen 40 wide. At 30 wide that would be
  // negative, and the line starts at column 0.
  EXPECT_EQ(a.messageLine().bounds(), Rect(1, 11, 40, 12));
  EXPECT_EQ(h().text(1, 11, 11), "Kein Fehler");
  // The titles take 50 cells, so at this width the indicators would lie on top of them; they come
  // back at 80 columns.
  EXPECT_FALSE(a.clockView().visible());
  EXPECT_FALSE(a.memoryView().visible());
  h().resize(30, 10);
  EXPECT_EQ(a.messageLine().bounds(), Rect(0, 9, 30, 10));
  EXPECT_EQ(h().text(0, 9, 11), "Kein Fehler");
  h().resize(80, 25);
  EXPECT_TRUE(a.clockView().visible());
  EXPECT_TRUE(a.memoryView().visible());
  EXPECT_EQ(h().text(41, 24, 11), "Kein Fehler");
}

// Every flow on screens down to one cell: nothing may crash or draw outside.
TEST_F(IdeAppTest, SmallScreensClipWithoutACrash) {
  write("A.ASM", std::string(200, 'a') + "\r\n");
  start({"a"});
  // The passes build on each other: every size adds a window that stays open, and Alt-F3 puts away
  // the clipboard shown just before it.
  for (Point size : {Point{40, 12}, Point{39, 11}, Point{20, 6}, Point{5, 3}, Point{1, 1}}) {
    h().resize(size.x, size.y);
    EXPECT_EQ(h().width(), size.x);
    h().key(Alt('D'));
    h().key(Key::Escape);
    h().key(Key::F3);
    h().key(Key::Escape);
    h().command(CmdNew);
    h().key(Ctrl(Key::F5));
    h().key(Shift(Key::Right));
    h().key(Key::Enter);
    h().key(Alt('B'));
    h().key('b');
    h().key(Alt(Key::F3));
    h().type("text");
  }
  // Back at full size the message must be readable again, which shows that the smallest sizes did
  // no lasting damage to the layout.
  h().resize(80, 25);
  EXPECT_TRUE(h().contains("Kein Fehler"));
}

}  // namespace
}  // namespace varnel::test
