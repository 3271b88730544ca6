// A modal dialog made of controls, run on a record.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/ui/controls_fixture.h"
#include "ui/controls/button.h"
#include "ui/controls/check_boxes.h"
#include "ui/controls/history_button.h"
#include "ui/controls/history_store.h"
#include "ui/controls/input_line.h"
#include "ui/controls/label.h"
#include "ui/core/desktop.h"

namespace varnel::test {
namespace {

// Runs a modal dialog whose constructor loads a record into its controls and whose record() reads
// them back, then checks what the record holds after OK, Cancel and a choice from a history list.
// The fixture's run() starts the dialog inside h.call and comes back while it is still open; the
// tests then send keys, and the lambda fills in result when the dialog ends. The history store
// outlives a dialog, so the fixture clears it before and after a test.
struct ReplaceRecord {
  std::string find;
  std::string replace;
  std::uint16_t options = 0;
};

constexpr std::uint8_t FindHistory = 10;

// "Ersetzen": two texts with labels, the first with its history, four options and two buttons.
class ReplaceRecordDialog : public Dialog {
 public:
  explicit ReplaceRecordDialog(const ReplaceRecord& record)
      : Dialog(Rect(0, 0, 40, 16), "Ersetzen") {
    // The label and the history button take a pointer to the input line, so the line is inserted
    // first. Inserting it before all others also gives it the focus when the dialog opens.
    find = insert(std::make_unique<InputLine>(Rect(3, 3, 34, 4), 80));
    insert(std::make_unique<Label>(Rect(2, 2, 25, 3), "zu suchender ~T~ext", find));
    insert(std::make_unique<HistoryButton>(Rect(34, 3, 37, 4), find, FindHistory));
    replace = insert(std::make_unique<InputLine>(Rect(3, 6, 34, 7), 80));
    insert(std::make_unique<Label>(Rect(2, 5, 25, 6), "~N~euer Text", replace));
    options = insert(std::make_unique<CheckBoxes>(
        Rect(3, 8, 37, 12),
        std::vector<std::string>{"~G~ro\xE1/Kleinschreibung", "~N~ur ganze W\x94rter",
                                 "~M~it Best\x84tigung", "~A~lle erstzen"}));
    insert(std::make_unique<Button>(Rect(16, 13, 26, 15), "O~K~", CmdOk, ButtonFlag::Default));
    insert(std::make_unique<Button>(Rect(27, 13, 38, 15), "Abbruch", CmdCancel, 0));
    find->setText(record.find);
    replace->setText(record.replace);
    options->setValue(record.options);
  }
  ReplaceRecord record() const { return {find->text(), replace->text(), options->value()}; }

  InputLine* find;
  InputLine* replace;
  CheckBoxes* options;
};

class ReplaceDialogTest : public ::testing::Test {
 protected:
  ReplaceDialogTest() { History().clear(); }
  ~ReplaceDialogTest() override { History().clear(); }

  void run() {
    h.call([this] { result = RunOnRecord<ReplaceRecordDialog>(record); });
    // The cast gives null if the dialog did not open or has already ended. The assertion then
    // leaves run() only, not the test that called it.
    auto* dialog = dynamic_cast<ReplaceRecordDialog*>(app.desktop()->current());
    ASSERT_NE(dialog, nullptr);
    findLine = dialog->find;
  }

  Harness h{80, 25};
  TestApp& app = h.launch<TestApp>();
  InputLine* findLine = nullptr;  // while the dialog runs
  // 0x0004 is 1 << 2, the third check box.
  ReplaceRecord record{"old", "", 0x0004};
  Command result = 0;
};

TEST_F(ReplaceDialogTest, RecordGoesInAndComesBackWithTheEdits) {
  run();
  EXPECT_TRUE(h.contains("Ersetzen"));
  EXPECT_TRUE(h.contains("[X] Mit Best\xC3\xA4tigung"));
  EXPECT_TRUE(findLine->focused()) << "the first control has the focus";
  h.type("neu");
  h.key(Key::Tab);
  h.type("new");
  // Alt+A sets the fourth box, 0x0004 | 0x0008 = 0x000C; Alt+M then clears the third, which the
  // record had set, and 0x0008 is left.
  h.key(Alt('A'));
  h.key(Alt('M'));
  h.key(Key::Enter);  // the check boxes have the focus: Enter still presses O~K~
  EXPECT_EQ(result, CmdOk);
  EXPECT_EQ(record.find, "neu");
  EXPECT_EQ(record.replace, "new");
  EXPECT_EQ(record.options, 0x0008);
  EXPECT_EQ(History().at(FindHistory, 0), "neu");
  EXPECT_FALSE(h.contains("Ersetzen"));
}

TEST_F(ReplaceDialogTest, CancelLeavesTheRecordAlone) {
  run();
  h.type("xyz");
  h.key(Key::Escape);
  EXPECT_EQ(result, CmdCancel);
  EXPECT_EQ(record.find, "old");
  EXPECT_EQ(record.options, 0x0004);
}

TEST_F(ReplaceDialogTest, HistoryListInsideTheModalDialog) {
  History().add(FindHistory, "earlier");
  run();
  h.key(Key::Down);
  EXPECT_TRUE(h.contains(" earlier"));
  // Opening the list recorded the line's own "old" as the newest entry, so "earlier" is one row
  // down.
  h.key(Key::Down);
  h.key(Key::Enter);  // chooses from the list; the dialog stays
  EXPECT_EQ(result, 0);
  EXPECT_EQ(findLine->text(), "earlier");
  h.key(Key::Enter);
  EXPECT_EQ(result, CmdOk);
  EXPECT_EQ(record.find, "earlier");
}

TEST_F(ReplaceDialogTest, HistoryIsSharedByNumberWithOtherDialogs) {
  run();
  h.type("shared");
  h.key(Key::Enter);
  ASSERT_EQ(result, CmdOk);
  Dialog other(Rect(0, 0, 40, 12), "Finde");
  auto* sameList = other.insert(std::make_unique<InputLine>(Rect(3, 3, 30, 4), 80));
  other.insert(std::make_unique<HistoryButton>(Rect(30, 3, 33, 4), sameList, FindHistory));
  auto* otherList = other.insert(std::make_unique<InputLine>(Rect(3, 6, 30, 7), 80));
  other.insert(std::make_unique<HistoryButton>(Rect(30, 6, 33, 7), otherList, FindHistory + 5));
  // The dialog is still running when h.call returns, and it uses other and result by reference, so
  // the keys below must end it before the test body does.
  h.call([&] { result = app.executeDialog(other); });
  h.key(Key::Down);
  EXPECT_TRUE(h.contains(" shared "));
  h.key(Key::Escape);
  h.key(Key::Tab);
  h.key(Key::Down);
  EXPECT_FALSE(h.contains(" shared "));
  h.key(Key::Escape);
  h.key(Key::Escape);
  EXPECT_EQ(result, CmdCancel);
}

}  // namespace
}  // namespace varnel::test
