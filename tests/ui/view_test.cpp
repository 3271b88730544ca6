/*
 * Tests views inside a running application: colour mapping, focus, cursor, covering, redrawing,
 * command broadcasts, resizing and key polling. Most tests share a fixture with one window holding
 * two Probes, which draw '#' and record the broadcasts they receive. Changes to views go through
 * h.call or harness input, and the results are read from the harness's screen or from the probes.
 * The last test needs no application and compares the free heap budget around new and delete.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/heap_budget.h"
#include "tests/support/ui_app_fixture.h"

namespace varnel::test {
namespace {

// A selectable view that records the broadcasts it sees and shows its cursor.
class Probe : public View {
 public:
  // The broadcast bit has to be added to the mask, or seen would stay empty; the cursor offset (1,
  // 0) is what the cursor test counts on.
  explicit Probe(const Rect& r) : View(r) {
    options |= Option::Selectable;
    eventMask |= Ev::Broadcast;
    showCursor();
    setCursor(1, 0);
  }
  Palette palette() const override { return Palette("\x06\x07", 2); }
  void draw(DrawContext& dc) override { dc.fill(extent(), '#', mapColor(1)); }
  void handleEvent(Event& e) override {
    View::handleEvent(e);
    if (e.what == Ev::Broadcast) seen.push_back(e.message.command);
  }
  std::vector<Command> seen;
};

// The members are initialized in the order they are declared: the harness, then the app launched
// in it, then the window shown on its desktop. The probes follow in SetUp.
struct ViewTest : ::testing::Test {
  Harness h{60, 20};
  TestApp& app = h.launch<TestApp>();
  Window* window = h.show(std::make_unique<Window>(Rect(0, 0, 40, 12), "Probes"));
  Probe* first = nullptr;
  Probe* second = nullptr;

  void SetUp() override {
    h.call([&] {
      first = window->insert(std::make_unique<Probe>(Rect(2, 2, 10, 3)));
      second = window->insert(std::make_unique<Probe>(Rect(2, 4, 10, 5)));
    });
  }
};

// In the index, + 5 moves from the window block's first entry to its sixth, and - 1 turns an entry
// number counted from 1 into a position counted from 0.
TEST_F(ViewTest, ColoursGoThroughTheViewsPaletteAndItsOwners) {
  // Probe entry 1 -> window entry 6 -> application entry 13.
  EXPECT_EQ(first->mapColor(1), ApplicationPalette()[AppColor::BlueWindow + 5 - 1]);
  EXPECT_EQ(h.ch(3, 3), '#');
  EXPECT_EQ(h.attribute(3, 3), first->mapColor(1));
  // The probe's palette has two entries, so 3 is out of range.
  EXPECT_EQ(first->mapColor(3), ErrorAttribute);
}

TEST_F(ViewTest, FocusFollowsTheCurrentViewAndIsAnnounced) {
  EXPECT_EQ(window->current(), first);
  EXPECT_TRUE(first->focused());
  EXPECT_FALSE(second->focused());
  // Drops what was recorded during the setup, so that the exact comparison below sees the Tab
  // key's broadcasts alone.
  first->seen.clear();
  h.key(Key::Tab);
  EXPECT_EQ(window->current(), second);
  EXPECT_TRUE(second->focused());
  EXPECT_FALSE(first->hasState(State::Selected));
  // The release is announced before the new focus, and the view that lost the focus hears both.
  EXPECT_EQ(first->seen, (std::vector<Command>{CmdReleasedFocus, CmdReceivedFocus}));
  // A window behind another keeps its current view, but it is not focused.
  h.show(std::make_unique<Window>(Rect(30, 5, 55, 15), "Front"));
  EXPECT_EQ(window->current(), second);
  EXPECT_FALSE(second->focused());
  h.click(5, 3);  // back into the first window, on `first`
  EXPECT_TRUE(first->focused());
}

TEST_F(ViewTest, TheFocusedViewsCursorIsShownUnlessCovered) {
  EXPECT_TRUE(h.cursor().visible);
  // Column 0 + 2 + 1 = 3 from window, probe and cursor; row 0 + 2 + 0 = 2, plus one because the
  // desktop starts below the screen's top row.
  EXPECT_EQ(h.cursor().position, (Point{3, 3}));
  h.show(std::make_unique<Window>(Rect(0, 0, 20, 8), "Cover"));
  EXPECT_FALSE(h.cursor().visible);
}

TEST_F(ViewTest, HidingAWindowUncoversWhatIsBehindAndPassesTheSelectionOn) {
  auto* front = h.show(std::make_unique<Window>(Rect(5, 1, 30, 10), "Front"));
  // The cell lies inside the front window and on the first probe behind it, so it tells which of
  // the two is showing.
  EXPECT_EQ(h.ch(6, 3), ' ');
  h.call([&] { front->hide(); });
  EXPECT_EQ(h.ch(6, 3), '#');
  EXPECT_EQ(app.desktop()->current(), window);
  // 205 is the double horizontal line of an active frame. Row 1 is the rear window's top edge,
  // which the front window does not cover.
  EXPECT_EQ(h.ch(6, 1), 205);  // the window behind is active again
  h.call([&] { front->show(); });
  EXPECT_EQ(h.ch(6, 3), ' ');
}

TEST_F(ViewTest, OnlyChangedCellsReachTheTerminal) {
  const long before = h.backend().cellsPresented();
  // A full redraw with the same content writes equal cells, so none is presented; the three
  // letters below then cost exactly three.
  h.call([&] { first->drawView(); });
  EXPECT_EQ(h.backend().cellsPresented(), before);
  h.call([&] { window->writeText(12, 2, "abc", WindowColor::FramePassive); });
  EXPECT_EQ(h.backend().cellsPresented(), before + 3);
}

TEST_F(ViewTest, CommandSetChangesAreBroadcastOnIdle) {
  first->seen.clear();
  h.call([] { View::disableCommand(CmdSave); });
  EXPECT_EQ(first->seen, (std::vector<Command>{CmdCommandSetChanged}));
  // Any further event takes the loop through another idle phase, which must not repeat the
  // broadcast.
  h.key('x');
  EXPECT_EQ(first->seen.size(), 1u);  // nothing changed since
}

// The window grows from 40x12 to 50x15, by 10 columns and 3 rows. HiX moves the first probe's
// right edge from 10 to 20; LoY with HiY moves the second as a whole, from rows 4-5 to 7-8.
TEST_F(ViewTest, GrowModesFollowTheOwnersNewSize) {
  h.call([&] {
    first->growMode = Grow::HiX;
    second->growMode = Grow::LoY | Grow::HiY;
    window->locate(Rect(0, 0, 50, 15));
  });
  EXPECT_EQ(first->bounds(), Rect(2, 2, 20, 3));
  EXPECT_EQ(second->bounds(), Rect(2, 7, 10, 8));
}

TEST_F(ViewTest, KeyPollSeesTheKeysQueuedBehindTheEventThatStartedTheJob) {
  // Stands for a long job that looks for keys while it runs. As a post-process view it gets the
  // keys that the focused view leaves.
  struct Polling : View {
    explicit Polling(Backend& b) : View(Rect(0, 0, 1, 1)), backend(b) {
      options |= Option::PostProcess;
    }
    void handleEvent(Event& e) override {
      if (e.what != Ev::KeyDown) return;
      // F9 starts the job, which polls until no key is left and is not itself recorded as
      // delivered.
      if (e.isKey(Key::F9))
        while (auto k = backend.pollKey()) polled.push_back(*k);
      else
        delivered.push_back(e.key.code);
      // Marks the key as taken, so nothing after this view handles it.
      e.clear();
    }
    Backend& backend;
    std::vector<int> polled;
    std::vector<KeyCode> delivered;
  };
  Polling* job = nullptr;
  h.call([&] { job = app.insert(std::make_unique<Polling>(app.backend())); });
  h.keys({Key::F9, 'p', Key::Escape, 'q'});
  EXPECT_EQ(job->polled, (std::vector<int>{'p', KeyEscape, 'q'}));
  // The job took Escape; the other keys still arrive afterwards, in order.
  EXPECT_EQ(job->delivered, (std::vector<KeyCode>{'p', 'q'}));
}

}  // namespace
// A view made with new pays for its bytes while it lives, also when its constructor fails.
TEST(ViewBudget, AViewIsChargedItsSizeUntilDeletedAndNotAfterAFailedConstructor) {
  // When a constructor throws, C++ calls the matching operator delete for the memory already
  // obtained; the last check relies on that to get the bytes back.
  struct Failing : View {
    Failing() : View(Rect(0, 0, 1, 1)) { throw std::runtime_error("refused"); }
  };
  const std::size_t before = HeapFree();
  auto* view = new Probe(Rect(0, 0, 4, 1));
  // The charge is the size of the derived class, not that of View.
  EXPECT_EQ(HeapFree(), before - sizeof(Probe));
  delete view;
  EXPECT_EQ(HeapFree(), before);
  EXPECT_THROW(new Failing, std::runtime_error);
  EXPECT_EQ(HeapFree(), before);
}

}  // namespace varnel::test
