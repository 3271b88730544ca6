// A modal dialog made of controls, run with a data record.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "tests/ui/controls_fixture.h"
#include "ui/controls/button.h"
#include "ui/controls/check_boxes.h"
#include "ui/controls/history_button.h"
#include "ui/controls/history_store.h"
#include "ui/controls/input_line.h"
#include "ui/controls/label.h"

namespace varnel::test {
namespace {

struct ReplaceRecord {
  char find[81];
  char replace[81];
  std::uint16_t options;
};
static_assert(offsetof(ReplaceRecord, options) == 162);

constexpr std::uint8_t kFindHistory = 10;

class ReplaceDialogTest : public ::testing::Test {
 protected:
  ReplaceDialogTest() {
    History().clear();
    std::memset(&record, 0, sizeof record);
    std::strcpy(record.find, "old");
    record.options = 0x0004;
    dialog = std::make_unique<Dialog>(Rect(0, 0, 40, 16), "Ersetzen");
    dialog->options |= Option::Centered;
    auto* find = dialog->insert(std::make_unique<InputLine>(Rect(3, 3, 34, 4), 80));
    dialog->insert(std::make_unique<Label>(Rect(2, 2, 25, 3), "zu suchender ~T~ext", find));
    dialog->insert(std::make_unique<HistoryButton>(Rect(34, 3, 37, 4), find, kFindHistory));
    auto* replace = dialog->insert(std::make_unique<InputLine>(Rect(3, 6, 34, 7), 80));
    dialog->insert(std::make_unique<Label>(Rect(2, 5, 25, 6), "~N~euer Text", replace));
    dialog->insert(std::make_unique<CheckBoxes>(
        Rect(3, 8, 37, 12),
        std::vector<std::string>{"~G~ro\xE1/Kleinschreibung", "~N~ur ganze W\x94rter",
                                 "~M~it Best\x84tigung", "~A~lle erstzen"}));
    dialog->insert(
        std::make_unique<Button>(Rect(16, 13, 26, 15), "O~K~", CmdOk, ButtonFlag::Default));
    dialog->insert(std::make_unique<Button>(Rect(27, 13, 38, 15), "Abbruch", CmdCancel, 0));
    findLine = find;
  }
  ~ReplaceDialogTest() override { History().clear(); }

  void run() {
    h.call([this] { result = app.executeDialog(*dialog, &record); });
  }

  // Declared before the harness: a dialog still running when a test fails outlives the loop.
  std::unique_ptr<Dialog> dialog;
  Harness h{80, 25};
  TestApp& app = h.launch<TestApp>();
  InputLine* findLine = nullptr;
  ReplaceRecord record;
  Command result = 0;
};

TEST_F(ReplaceDialogTest, RecordGoesInAndComesBackWithTheEdits) {
  ASSERT_EQ(dialog->dataSize(), sizeof(ReplaceRecord));
  run();
  EXPECT_TRUE(h.contains("Ersetzen"));
  EXPECT_TRUE(h.contains("[X] Mit Best\xC3\xA4tigung"));
  EXPECT_TRUE(findLine->focused()) << "the first control has the focus";
  h.type("neu");
  h.key(Key::Tab);
  h.type("new");
  h.key(Alt('A'));
  h.key(Alt('M'));
  h.key(Key::Enter);  // the check boxes have the focus: Enter still presses O~K~
  EXPECT_EQ(result, CmdOk);
  EXPECT_STREQ(record.find, "neu");
  EXPECT_STREQ(record.replace, "new");
  EXPECT_EQ(record.options, 0x0008);
  EXPECT_EQ(History().at(kFindHistory, 0), "neu");
  EXPECT_FALSE(h.contains("Ersetzen"));
}

TEST_F(ReplaceDialogTest, CancelLeavesTheRecordAlone) {
  run();
  h.type("xyz");
  h.key(Key::Escape);
  EXPECT_EQ(result, CmdCancel);
  EXPECT_STREQ(record.find, "old");
  EXPECT_EQ(record.options, 0x0004);
}

TEST_F(ReplaceDialogTest, HistoryListInsideTheModalDialog) {
  History().add(kFindHistory, "earlier");
  run();
  h.key(Key::Down);
  EXPECT_TRUE(h.contains(" earlier"));
  h.key(Key::Down);
  h.key(Key::Enter);  // chooses from the list; the dialog stays
  EXPECT_EQ(result, 0);
  EXPECT_EQ(findLine->text(), "earlier");
  h.key(Key::Enter);
  EXPECT_EQ(result, CmdOk);
  EXPECT_STREQ(record.find, "earlier");
}

TEST_F(ReplaceDialogTest, HistoryIsSharedByNumberWithOtherDialogs) {
  run();
  h.type("shared");
  h.key(Key::Enter);
  ASSERT_EQ(result, CmdOk);
  Dialog other(Rect(0, 0, 40, 12), "Finde");
  auto* sameList = other.insert(std::make_unique<InputLine>(Rect(3, 3, 30, 4), 80));
  other.insert(std::make_unique<HistoryButton>(Rect(30, 3, 33, 4), sameList, kFindHistory));
  auto* otherList = other.insert(std::make_unique<InputLine>(Rect(3, 6, 30, 7), 80));
  other.insert(std::make_unique<HistoryButton>(Rect(30, 6, 33, 7), otherList, kFindHistory + 5));
  h.call([&] { result = app.executeDialog(other, nullptr); });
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
