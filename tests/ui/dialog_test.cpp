/*
 * Runs modal dialogs and message boxes on a 60 by 20 screen and drives them with keys and clicks.
 * Each test opens its box from a lambda passed to h.call, which comes back while the box is still
 * up, so the test can go on sending input. The lambda writes the command into a local by reference
 * once the box ends. Records and dialogs captured this way must therefore outlive the run, and
 * each test ends its box before it returns.
 */
#include <gtest/gtest.h>

#include "tests/support/ui_app_fixture.h"
#include "ui/controls/button.h"
#include "ui/controls/dialog.h"
#include "ui/controls/message_box.h"
#include "ui/core/desktop.h"

namespace varnel::test {
namespace {

// A selectable field holding a 16-bit number; '+' counts up.
class Counter : public View {
 public:
  explicit Counter(const Rect& r) : View(r) { options |= Option::Selectable; }
  void handleEvent(Event& e) override {
    View::handleEvent(e);
    if (e.isKey('+')) {
      ++value;
      // Uses up the key once it has been counted.
      e.clear();
    }
  }
  // Wraps from 65535 to 0.
  std::uint16_t value = 0;
};

struct Record {
  std::uint16_t first;
  std::uint16_t second;
};

// "Numbers": two counters made from the record, and an OK button.
class NumbersDialog : public Dialog {
 public:
  explicit NumbersDialog(const Record& record) : Dialog(Rect(0, 0, 30, 10), "Numbers") {
    // The dialog owns the counters; the raw pointers kept here are good only as long as it lives.
    // The order of insertion is also the Tab order, and the first one starts with the focus.
    first = insert(std::make_unique<Counter>(Rect(2, 2, 10, 3)));
    second = insert(std::make_unique<Counter>(Rect(2, 4, 10, 5)));
    insert(std::make_unique<Button>(Rect(2, 6, 12, 8), "O~K~", CmdOk, ButtonFlag::Default));
    first->value = record.first;
    second->value = record.second;
  }
  // Reads the counters as they stand now; the record passed to the constructor was only copied
  // into them.
  Record record() const { return {first->value, second->value}; }

  Counter* first;
  Counter* second;
};

struct DialogTest : ::testing::Test {
  // The numbers dialog running on the desktop, if one is.
  NumbersDialog* running() const { return dynamic_cast<NumbersDialog*>(app.desktop()->current()); }

  // Must be declared before app, whose initializer uses it.
  Harness h{60, 20};
  TestApp& app = h.launch<TestApp>();
};

TEST_F(DialogTest, ModalRunTakesAndGivesBackItsRecord) {
  Record rec{5, 7};
  Command result = 0;
  h.call([&] { result = RunOnRecord<NumbersDialog>(rec); });
  NumbersDialog* d = running();
  ASSERT_NE(d, nullptr);
  Counter* first = d->first;
  Counter* second = d->second;
  // (60 - 30) / 2 = 15 across and, on the desktop's 18 rows, (18 - 10) / 2 = 4 down.
  EXPECT_EQ(d->bounds(), Rect(15, 4, 45, 14));  // centred on the desktop
  EXPECT_TRUE(h.contains(" Numbers "));
  EXPECT_EQ(d->current(), first);  // the first control has the focus
  EXPECT_EQ(first->value, 5);
  h.key('+');
  h.key(Key::Tab);
  EXPECT_EQ(d->current(), second);
  h.key('+');
  h.key('+');
  h.key(Shift(Key::Tab));
  EXPECT_EQ(d->current(), first);
  h.key(Key::Enter);  // the default button
  EXPECT_EQ(result, CmdOk);
  // One '+' took the first from 5 to 6, two took the second from 7 to 9.
  EXPECT_EQ(rec.first, 6);
  EXPECT_EQ(rec.second, 9);
  EXPECT_EQ(running(), nullptr);
  EXPECT_FALSE(h.contains(" Numbers "));
}

TEST_F(DialogTest, CancelLeavesTheRecordAlone) {
  Record rec{1, 2};
  Command result = 0;
  h.call([&] { result = RunOnRecord<NumbersDialog>(rec); });
  h.key('+');
  h.key(Key::Escape);
  EXPECT_EQ(result, CmdCancel);
  EXPECT_EQ(rec.first, 1);
  h.call([&] { result = RunOnRecord<NumbersDialog>(rec); });
  ASSERT_NE(running(), nullptr);
  const Point corner = running()->bounds().a;
  h.key('+');
  // The corner is in desktop coordinates, and the desktop starts at screen row 1: corner (15, 4)
  // gives a click at (18, 5), on the dialog's top row.
  h.click(corner.x + 3, corner.y + 1);  // the close icon
  EXPECT_EQ(result, CmdCancel);
  EXPECT_EQ(rec.first, 1);
}

TEST_F(DialogTest, ModalDialogKeepsTheMenusAwayButStatusKeysStillBecomeCommands) {
  NumbersDialog d(Record{0, 0});
  Command result = 0;
  h.call([&] { result = app.executeDialog(d); });
  h.key(Alt('F'));
  EXPECT_EQ(app.menuBar()->openTitle(), -1);
  h.key(Alt('X'));
  EXPECT_FALSE(h.ended());
  // Still the 0 set above, as the dialog has not ended.
  EXPECT_EQ(result, 0);
  h.key(Key::Escape);
  EXPECT_EQ(result, CmdCancel);
}

TEST_F(DialogTest, MessageBoxesHaveStandardTitlesAndButtons) {
  struct Case {
    std::uint16_t flags;
    const char* title;
    std::vector<const char*> buttons;
  };
  const Case cases[] = {
      {MessageBoxFlag::Warning | MessageBoxFlag::OkButton, " Warning ", {"OK"}},
      {MessageBoxFlag::Error | MessageBoxFlag::OkCancel, " Error ", {"OK", "Cancel"}},
      {MessageBoxFlag::Information | MessageBoxFlag::YesNoCancel,
       " Information ",
       {"Yes", "No", "Cancel"}},
      {MessageBoxFlag::Confirmation | MessageBoxFlag::YesButton, " Confirm ", {"Yes"}},
  };
  for (const Case& c : cases) {
    Command result = 0;
    h.call([&] { result = MessageBox("Datei ge\x84ndert.", c.flags); });
    EXPECT_TRUE(h.contains(c.title)) << c.title;
    EXPECT_TRUE(h.contains("Datei geändert.")) << c.title;
    for (const char* b : c.buttons) EXPECT_TRUE(h.contains(b)) << b;
    // Escape gives CmdCancel even for the boxes without a Cancel button.
    h.key(Key::Escape);
    EXPECT_EQ(result, CmdCancel);
  }
}

TEST_F(DialogTest, MessageBoxButtonsEndItWithTheirCommand) {
  Command result = 0;
  h.call([&] { result = MessageBox("Save?", MessageBoxFlag::YesNoCancel); });
  EXPECT_EQ(h.find("Save?").y, 7);  // a 40 x 9 box centred on rows 1 to 18
  h.key(Key::Enter);                // the first button is the default
  EXPECT_EQ(result, CmdYes);
  h.call([&] { result = MessageBox("Save?", MessageBoxFlag::YesNoCancel); });
  h.key(Alt('N'));
  EXPECT_EQ(result, CmdNo);
  h.call([&] {
    result = MessageBoxRect(Rect(10, 1, 50, 8), "Replace?", MessageBoxFlag::YesNoCancel);
  });
  // Text starts 3 columns and 2 rows into the box: 10 + 3 = 13, and 1 + 2 plus the screen row
  // above the desktop = 4.
  EXPECT_EQ(h.find("Replace?"), (Point{13, 4}));
  const Point cancel = h.find("Cancel");
  h.click(cancel.x, cancel.y);
  EXPECT_EQ(result, CmdCancel);
}

}  // namespace
}  // namespace varnel::test
