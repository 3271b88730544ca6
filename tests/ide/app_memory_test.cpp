// Running out of memory: the budget low ends in the out-of-memory box, never in a crash, and
// everything closed gives its memory back.
#include <new>

#include "ide/memory_view.h"
#include "platform/heap_budget.h"
#include "tests/ide/app_fixture.h"
#include "ui/core/menu_bar.h"
#include "ui/core/window.h"

namespace varnel::test {
namespace {

// The box wraps the text "Nicht genug Speicher für diese Operation." after "diese".
constexpr const char* OutOfMemory = "Nicht genug Speicher für diese";

class SmallBudget : public IdeAppTest {
 protected:
  void TearDown() override {
    IdeAppTest::TearDown();
    SetHeapBudget(VARNEL_HEAP_LARGE);
  }
  // Leaves `bytes` free.
  static void leaveFree(std::size_t bytes) { SetHeapBudget(HeapBudget() - HeapFree() + bytes); }
};

TEST_F(SmallBudget, OpeningWindowsUntilTheBudgetIsLowEndsInTheBoxAndClosingGivesItBack) {
  start();
  leaveFree(30000);
  h().settle();
  const std::string before = h().bytes(72, 0, 7);
  int opened = 0;
  while (!h().contains(OutOfMemory) && opened < 1000) {
    h().command(CmdNew);
    ++opened;
  }
  ASSERT_TRUE(h().contains(OutOfMemory)) << opened;
  EXPECT_TRUE(h().contains("Operation."));
  EXPECT_TRUE(h().contains("Error"));
  h().key(Key::Enter);
  EXPECT_FALSE(h().contains(OutOfMemory));
  EXPECT_EQ(windows().size(), static_cast<std::size_t>(opened - 1));
  for (int i = 0; i < opened - 1; ++i) h().key(Alt(Key::F3));
  h().settle();
  EXPECT_TRUE(windows().empty());
  EXPECT_EQ(h().bytes(72, 0, 7), before);
}

TEST_F(SmallBudget, ADialogWithTheBudgetExhaustedGivesTheBoxInstead) {
  start();
  leaveFree(0);
  h().key(Key::F3);
  EXPECT_TRUE(h().contains(OutOfMemory));
  EXPECT_FALSE(
      h().contains("Datei"
                   " \xC3\x96"
                   "ffnen"));
  h().key(Key::Enter);
  EXPECT_FALSE(h().contains(OutOfMemory));
  EXPECT_TRUE(windows().empty());
}

TEST_F(IdeAppTest, TheEnvironmentChargesItsViewsAndMenusAndGivesAllBack) {
  const std::size_t before = HeapFree();
  IdeApplication& a = start();
  EXPECT_LE(HeapFree() + MenuBytes(a.menuBar()->menu()) + sizeof(IdeApplication), before);
  h().command(CmdNew);
  h().key(Alt('F'));
  h().key(Key::Escape);
  finish();
  EXPECT_EQ(HeapFree(), before);
}

// A window whose handler finds no memory on the host.
class StarvedWindow : public Window {
 public:
  using Window::Window;
  void handleEvent(Event& e) override {
    if (e.isCommand(1500)) throw std::bad_alloc();
    Window::handleEvent(e);
  }
};

TEST_F(IdeAppTest, AFailedHostAllocationGivesTheBoxAndTheProgramGoesOn) {
  IdeApplication& a = start();
  h().call([&] { a.insertWindow(std::make_unique<StarvedWindow>(Rect(0, 0, 30, 10), "w")); });
  h().command(1500);
  EXPECT_TRUE(h().contains(OutOfMemory));
  h().key(Key::Enter);
  h().command(CmdNew);
  EXPECT_EQ(windows().size(), 1u);
}

}  // namespace
}  // namespace varnel::test
