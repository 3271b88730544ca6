// "Finde" and "Ersetzen": every part at its place, presets and results, and finding and
// replacing in an editor window through them.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "ide/find_dialog.h"
#include "ide/replace_dialog.h"
#include "tests/ide/editor_fixture.h"
#include "ui/controls/button.h"
#include "ui/controls/check_boxes.h"
#include "ui/controls/history_button.h"
#include "ui/controls/history_store.h"
#include "ui/controls/input_line.h"
#include "ui/controls/label.h"
#include "ui/core/frame.h"

namespace varnel::test {
namespace {

// Checks the find and replace dialogs first as objects, comparing the type, bounds and detail of
// their child views with a table, and then on the running application with keys. A record passed
// to a dialog supplies the presets and receives the result only on OK. The editor tests go through
// the find, replace and search again commands, which take their text and option bits from
// SharedEditorSettings, so what one dialog leaves there steers the next search.
struct Part {
  // Objects from typeid live as long as the program, so the reference stays valid; it also means
  // that a Part can be copied but not assigned.
  const std::type_info& type;
  Rect bounds;
  int detail;  // history list, button command, or -1
};

std::vector<Part> PartsOf(const Dialog& dialog) {
  std::vector<Part> parts;
  const auto& children = dialog.children();
  // Walking the children from the last to the first gives the order in which the tables below list
  // them. The frame is skipped, so the tables hold controls only.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    View* v = *it;
    if (dynamic_cast<Frame*>(v)) continue;
    int detail = -1;
    if (auto* history = dynamic_cast<HistoryButton*>(v)) detail = history->historyId();
    if (auto* button = dynamic_cast<Button*>(v)) detail = button->command();
    // typeid on the object gives its exact class, so a class derived from Button would not pass
    // for a Button in the comparison.
    parts.push_back({typeid(*v), v->bounds(), detail});
  }
  return parts;
}

void ExpectParts(const Dialog& dialog, const std::vector<Part>& expected) {
  const std::vector<Part> parts = PartsOf(dialog);
  // Has to stop here on a difference, because the loop indexes expected with the positions of
  // parts.
  ASSERT_EQ(parts.size(), expected.size());
  for (std::size_t i = 0; i < parts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(parts[i].type, expected[i].type) << parts[i].type.name();
    EXPECT_EQ(parts[i].bounds, expected[i].bounds);
    EXPECT_EQ(parts[i].detail, expected[i].detail);
  }
}

TEST(FindDialogParts, EveryPartAtItsPlace) {
  FindDialog dialog({"", 0});
  // The parentheses keep the macro from splitting its arguments at the comma inside the braces.
  EXPECT_EQ(dialog.size(), (Point{38, 12}));
  EXPECT_EQ(dialog.titleText(), "Finde");
  ExpectParts(dialog, {{typeid(InputLine), {3, 3, 32, 4}, -1},
                       {typeid(Label), {2, 2, 25, 3}, -1},
                       {typeid(HistoryButton), {32, 3, 35, 4}, 10},
                       {typeid(CheckBoxes), {3, 5, 35, 7}, -1},
                       {typeid(Button), {12, 9, 22, 11}, CmdOk},
                       {typeid(Button), {23, 9, 34, 11}, CmdCancel}});
}

TEST(ReplaceDialogParts, EveryPartAtItsPlace) {
  ReplaceDialog dialog({"", "", 0});
  EXPECT_EQ(dialog.size(), (Point{40, 16}));
  EXPECT_EQ(dialog.titleText(), "Ersetzen");
  // The search text uses history list 10 as in the find dialog, so both offer the same entries,
  // while the new text has list 11 to itself.
  ExpectParts(dialog, {{typeid(InputLine), {3, 3, 34, 4}, -1},
                       {typeid(Label), {2, 2, 25, 3}, -1},
                       {typeid(HistoryButton), {34, 3, 37, 4}, 10},
                       {typeid(InputLine), {3, 6, 34, 7}, -1},
                       {typeid(Label), {2, 5, 25, 6}, -1},
                       {typeid(HistoryButton), {34, 6, 37, 7}, 11},
                       {typeid(CheckBoxes), {3, 8, 37, 12}, -1},
                       {typeid(Button), {16, 13, 26, 15}, CmdOk},
                       {typeid(Button), {27, 13, 38, 15}, CmdCancel}});
}

class SearchDialogTest : public EditorAppTest {};

TEST_F(SearchDialogTest, FindShowsItsTextsAndHandsBackTextAndBitsOnOk) {
  // Of these bits the dialog shows only 0x0002, as the ticked box for whole words; 0x0104 has no
  // box here. Alt-G then sets 0x0001 and Alt-W clears 0x0002, which turns 0x0106 into 0x0105.
  FindDialogRecord record{"alt", 0x0104 | 0x0002};
  Command result = 0;
  h.call([&] { result = RunFindDialog(record); });
  for (const char* text : {" Finde ", "zu suchender Text", "[ ] Gro\xC3\x9F/Kleinschreibung",
                           "[X] ganze W\xC3\xB6rter", " OK ", " Abbruch "})
    EXPECT_TRUE(h.contains(text)) << text;
  EXPECT_TRUE(h.contains("alt"));
  h.type("neu");  // the first control has the focus, its text selected
  h.key(Alt('G'));
  h.key(Alt('W'));
  h.key(Key::Enter);
  EXPECT_EQ(result, CmdOk);
  EXPECT_EQ(record.find, "neu");
  EXPECT_EQ(record.options, 0x0104 | 0x0001);  // the bits not shown are kept
  EXPECT_EQ(History().at(10, 0), "neu");
}

TEST_F(SearchDialogTest, CancelLeavesTheRecordAlone) {
  ReplaceDialogRecord record{"a", "b", 0x0004};
  Command result = 0;
  h.call([&] { result = RunReplaceDialog(record); });
  // Both a text and a check box are changed before Escape, so an unchanged record shows that the
  // dialog works on its own copies until OK.
  h.type("zzz");
  h.key(Alt('A'));
  h.key(Key::Escape);
  EXPECT_EQ(result, CmdCancel);
  EXPECT_EQ(record.find, "a");
  EXPECT_EQ(record.replace, "b");
  EXPECT_EQ(record.options, 0x0004);
}

TEST_F(SearchDialogTest, ReplaceShowsItsTextsAndHandsBackBothTexts) {
  // Here 0x0004 does have a box, the confirmation, unlike in the find dialog. Alt-M clears it and
  // Alt-A sets 0x0008, so 0x0104 becomes 0x0108, and 0x0100 passes through untouched.
  ReplaceDialogRecord record{"alt", "", 0x0104};
  Command result = 0;
  h.call([&] { result = RunReplaceDialog(record); });
  for (const char* text :
       {" Ersetzen ", "zu suchender Text", "Neuer Text", "[ ] Gro\xC3\x9F/Kleinschreibung",
        "[ ] Nur ganze W\xC3\xB6rter", "[X] Mit Best\xC3\xA4tigung", "[ ] Alle erstzen"})
    EXPECT_TRUE(h.contains(text)) << text;
  // One Tab leads from the search text straight to the new text; the history button between them
  // does not take the focus.
  h.key(Key::Tab);
  h.type("neu");
  h.key(Alt('M'));
  h.key(Alt('A'));
  h.key(Key::Enter);
  EXPECT_EQ(result, CmdOk);
  EXPECT_EQ(record.find, "alt");
  EXPECT_EQ(record.replace, "neu");
  EXPECT_EQ(record.options, 0x0100 | 0x0008);
  EXPECT_EQ(History().at(11, 0), "neu");
}

class EditorSearchTest : public EditorAppTest {
 protected:
  void SetUp() override {
    window = open("");
    // With two bytes for each line end the lines start at offsets 0, 8, 16 and 25; the third is
    // one longer because of ADDC. The search tests rely on these offsets.
    h.call([&] { window->editor()->setText("ADD r1\r\nadd r2\r\nADDC r3\r\nadd r4\r\n"); });
  }
  std::string text() { return window->editor()->text(); }
  EditorWindow* window = nullptr;
};

TEST_F(EditorSearchTest, FindIsPresetFromTheSharedTextAndWritesItBack) {
  SharedEditorSettings().findText = "r3";
  h.command(CmdFind);
  EXPECT_TRUE(h.contains("r3"));
  h.type("add");
  // Whole words is switched on while upper and lower case stay equal, so "add" matches ADD at 0
  // but not the beginning of ADDC at 16.
  h.key(Alt('W'));
  h.key(Key::Enter);
  EXPECT_EQ(SharedEditorSettings().findText, "add");
  EXPECT_EQ(SharedEditorSettings().flags, 0x0104 | 0x0002);
  EXPECT_EQ(window->editor()->model().selStart(), 0u);
  EXPECT_EQ(window->editor()->model().selectedText(), "ADD");
  h.command(CmdSearchAgain);
  EXPECT_EQ(window->editor()->model().selStart(), 8u);
  h.command(CmdSearchAgain);
  EXPECT_EQ(window->editor()->model().selStart(), 25u);  // ADDC is no whole word
  h.command(CmdSearchAgain);
  EXPECT_TRUE(h.contains("Suchstring nicht gefunden."));
  h.key(Key::Enter);
  // A search that finds nothing leaves the last match selected.
  EXPECT_EQ(window->editor()->model().selStart(), 25u);
}

TEST_F(EditorSearchTest, ReplaceAllWithoutConfirmationShowsNoBoxAtAll) {
  h.command(CmdReplace);
  h.type("add");
  h.key(Key::Tab);
  h.type("SUB");
  h.key(Alt('M'));  // confirmation off
  // With Alt-A all matches are replaced in one run. Neither case nor whole words is set, so ADDC
  // also matches and becomes SUBC.
  h.key(Alt('A'));
  h.key(Key::Enter);
  EXPECT_EQ(text(), "SUB r1\r\nSUB r2\r\nSUBC r3\r\nSUB r4\r\n");
  // Shown once at the end: the last replacement selected, the cursor after it.
  EXPECT_EQ(h.bytes(1, 5, 6), "SUB r4");
  EXPECT_EQ(h.bytes(1, 23, 15), std::string("\x0F\xCD\xCD\xCD\xCD 4:4 ") + std::string(5, '\xCD'));
  // The run ends when no further match is found, and after replacements that must not bring up the
  // box for a failed search.
  EXPECT_FALSE(h.contains("Suchstring"));
  EXPECT_FALSE(h.contains("Information"));
  EXPECT_FALSE(h.contains("Error"));
  EXPECT_TRUE(window->editor()->focused());
}

TEST_F(EditorSearchTest, ConfirmedReplaceAsksAtEachMatchOnTheScreen) {
  // Set before the dialog opens, so its box for replacing all starts out ticked and no key is
  // needed for it.
  SharedEditorSettings().flags |= EditorFlags::ReplaceAll;
  h.command(CmdReplace);
  h.type("r");
  h.key(Key::Tab);
  h.type("R");
  h.key(Alt('G'));
  h.key(Key::Enter);
  EXPECT_TRUE(h.contains("Dieses Vorkommen ersetzen?"));
  h.key(Alt('Y'));
  EXPECT_TRUE(h.contains("Dieses Vorkommen ersetzen?"));
  h.key(Alt('N'));
  h.key(Alt('Y'));
  h.key(Key::Escape);  // Cancel stops the run
  EXPECT_FALSE(h.contains("Dieses Vorkommen ersetzen?"));
  // The answers were Yes, No, Yes and Cancel for the four matches: r1 and r3 are replaced, r2 is
  // passed over, and stopping at r4 does not take back the earlier replacements.
  EXPECT_EQ(text(), "ADD R1\r\nadd r2\r\nADDC R3\r\nadd r4\r\n");
}

}  // namespace
}  // namespace varnel::test
