// The editor view: keys, drawing, scrolling, mouse, clipboard, undo, search and replace.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/ui/editor_dialog_script.h"
#include "tests/ui/editor_host.h"
#include "ui/editor/editor.h"
#include "ui/editor/editor_settings.h"

namespace varnel::test {
namespace {

// Drives an editor the way a user would: keys, commands and mouse events go in through the host,
// and the checks read the text, the model's cursor and selection, the scroll offset and the drawn
// cells. The fixture starts from default shared settings with one active editor of 20 columns by 5
// rows at the host's origin, so view and screen positions agree. The search tests add a script
// that stands in for the dialogs and records which ones were opened. The parametrised suites run
// tables of keys and expected texts, then check that a single undo restores the start.
class EditorTest : public testing::Test {
 protected:
  void SetUp() override {
    // The settings outlive a test, and search tests leave their text and flags in them, so they
    // are put back before the editor is built.
    SharedEditorSettings() = EditorSettings{};
    editor = host.insert(std::make_unique<Editor>(Rect(0, 0, 20, 5), nullptr, nullptr, nullptr));
    // Editing and search commands are enabled only while an editor is active, so the command tests
    // depend on this.
    editor->setState(State::Active, true);
  }
  // The clipboard is a static pointer to an editor that the host owns. TearDown runs before the
  // fixture's members are destroyed, so the pointer is dropped while its target still exists.
  void TearDown() override { Editor::setClipboard(nullptr); }

  void key(KeyCode code) {
    Event e = Event::keyDown(code);
    host.handleEvent(e);
  }
  // Sends one key event per character, so text passes the same handling as real typing. The cast
  // keeps a char above 0x7f from becoming a negative key code.
  void type(const std::string& text) {
    for (char ch : text) key(static_cast<std::uint8_t>(ch));
  }
  void command(Command c) {
    Event e = Event::command(c);
    host.handleEvent(e);
  }
  // The clipboard is an ordinary editor, placed in rows 6 and 7, below the main editor's rows 0 to
  // 4. After the insertion setCurrent directs the keys to the main editor again.
  Editor* makeClipboard() {
    Editor* clip =
        host.insert(std::make_unique<Editor>(Rect(0, 6, 20, 8), nullptr, nullptr, nullptr));
    Editor::setClipboard(clip);
    host.setCurrent(editor);
    return clip;
  }

  // Owns the inserted views; the pointer below only refers to one of them and is set anew in
  // SetUp.
  EditorHost host{40, 10};
  Editor* editor = nullptr;
};

// The tab advances to column 8, so "x" is drawn in column 8 and the cursor stands in column 9 of
// the second row, although the line holds just two characters.
TEST_F(EditorTest, TypedTextIsDrawnWithTheCursorAfterIt) {
  type("mov");
  key(Key::Enter);
  key(Key::Tab);
  type("x");
  EXPECT_EQ(editor->text(), "mov\r\n\tx");
  EXPECT_EQ(host.row(0, 0, 4), "mov ");
  EXPECT_EQ(host.row(1, 0, 10), "        x ");
  EXPECT_EQ(editor->cursor(), (Point{9, 1}));
  EXPECT_TRUE(editor->modified());
}

// The first Enter copies the two leading blanks of "  a" to the new line. With autoIndent off the
// next line starts at column 0, although the line above is indented.
TEST_F(EditorTest, EnterKeepsTheIndentOnlyWhenAskedTo) {
  type("  a");
  key(Key::Enter);
  type("b");
  editor->autoIndent = false;
  key(Key::Enter);
  type("c");
  EXPECT_EQ(editor->text(), "  a\r\n  b\r\nc");
}

TEST_F(EditorTest, ShiftMovementSelectsAndSelectionIsDrawnInTheSelectedColour) {
  editor->setText("abcdef");
  key(Key::Right);
  key(Shift(Key::Right));
  key(Shift(Key::Right));
  EXPECT_EQ(editor->model().selectedText(), "bc");
  // Cell 0 lies outside the selection and serves as the reference, so the test depends on no
  // particular colour value.
  const std::uint8_t normal = host.attribute(0, 0);
  EXPECT_NE(host.attribute(1, 0), normal);
  EXPECT_EQ(host.attribute(2, 0), host.attribute(1, 0));
  EXPECT_EQ(host.attribute(3, 0), normal);
  key(Key::Right);
  EXPECT_FALSE(editor->model().hasSelection());
  EXPECT_EQ(host.attribute(1, 0), normal);
}

TEST_F(EditorTest, KeysMoveByLineWordPageAndText) {
  std::string text;
  for (int i = 0; i < 30; ++i) text += std::string("line ") + std::to_string(i) + "\r\n";
  editor->setText(text);
  key(Key::PageDown);
  EXPECT_EQ(editor->model().cursorLine(), 4u);
  key(Ctrl(Key::End));
  EXPECT_EQ(editor->model().cursor(), text.size());
  EXPECT_EQ(editor->delta().y, 26);  // the last line at the bottom of 5 rows
  EXPECT_EQ(host.row(4, 0, 4), "    ");
  key(Ctrl(Key::Home));
  key(Ctrl(Key::Right));
  EXPECT_EQ(editor->model().cursor(), 5u);
  key(Key::End);
  EXPECT_EQ(editor->model().cursor(), 6u);
  key(Key::Home);
  key(Key::Down);
  EXPECT_EQ(editor->model().cursor(), 8u);
}

// The least scroll that shows column 33 is 33 - 19 = 14, and a quarter of 20 adds 5, giving 19.
// Typing to column 38 still fits, as 19 + 19 = 38. Column 39 then needs 20, plus 5, giving 25.
TEST_F(EditorTest, ViewScrollsSidewaysAQuarterOfItsWidthBeyondTheCursor) {
  editor->setText(std::string(30, 'a') + "XYZ");
  key(Key::End);  // column 33 in a view of 20: five columns more than needed
  EXPECT_EQ(editor->delta().x, 19);
  EXPECT_EQ(host.row(0, 0, 20), std::string(11, 'a') + "XYZ" + std::string(6, ' '));
  type("12345");  // up to the last column: no scrolling
  EXPECT_EQ(editor->delta().x, 19);
  type("6");
  EXPECT_EQ(editor->delta().x, 25);
  EXPECT_EQ(host.row(0, 0, 20), std::string(5, 'a') + "XYZ123456" + std::string(6, ' '));
  key(Key::Home);
  EXPECT_EQ(editor->delta().x, 0);
}

// End scrolls to 60 - 19 + 5 = 46. Fifteen steps left reach column 45, just outside the view, so
// the offset becomes 45 - 5 = 40.
TEST_F(EditorTest, LeavingTheViewToTheLeftScrollsAQuarterOfItsWidthBeyondTheCursor) {
  editor->setText(std::string(60, 'a'));
  key(Key::End);
  EXPECT_EQ(editor->delta().x, 46);
  for (int i = 0; i < 15; ++i) key(Key::Left);  // column 45
  EXPECT_EQ(editor->delta().x, 40);
}

TEST_F(EditorTest, CentringOnAPlaceScrollsSidewaysOnlyAsFarAsNeeded) {
  editor->setText(std::string(30, 'a') + "XYZ");
  editor->selectAndCenter(33, 33);
  // Column 33 lands in the last of the 20 columns: 33 - 19 = 14, without the extra quarter that a
  // cursor key adds.
  EXPECT_EQ(editor->delta().x, 14);
}

TEST_F(EditorTest, BackspaceDeleteAndInsertToggle) {
  editor->setText("abcd");
  key(Key::End);
  key(Key::Backspace);
  key(Key::Home);
  key(Key::Delete);
  EXPECT_EQ(editor->text(), "bc");
  key(Key::Insert);
  type("X");
  // In overwrite mode "X" takes the place of "b" instead of pushing it along, and the block cursor
  // shows the mode.
  EXPECT_EQ(editor->text(), "Xc");
  EXPECT_TRUE(editor->hasState(State::CursorBlock));
}

TEST_F(EditorTest, CtrlAndAltKeysTypeNothing) {
  key(Ctrl('A'));
  key(Alt('X'));
  EXPECT_EQ(editor->text(), "");
}

TEST_F(EditorTest, UndoCommandTakesBackEditsInTurn) {
  type("one");
  key(Key::Enter);
  type("two");
  // Consecutively typed characters form one step, so the first undo takes back "two" whole and
  // leaves the line break.
  command(CmdUndo);
  EXPECT_EQ(editor->text(), "one\r\n");
  command(CmdUndo);
  command(CmdUndo);
  EXPECT_EQ(editor->text(), "");
  // With no step left the command itself is disabled, not merely without effect.
  EXPECT_FALSE(View::commandEnabled(CmdUndo));
}

// The four keys are copy (Ctrl+Insert), paste (Shift+Insert), cut (Shift+Delete) and clear
// (Ctrl+Delete). Clear removes the selection without touching the clipboard, which is why "beta"
// is still there at the end.
TEST_F(EditorTest, ClipboardKeysCutCopyPasteAndClear) {
  Editor* clip = makeClipboard();
  editor->setText("alpha beta");
  editor->selectAndCenter(0, 5);
  key(Ctrl(Key::Insert));
  EXPECT_EQ(clip->model().selectedText(), "alpha");
  // End drops the selection as it moves, so the paste inserts after "beta" and does not replace
  // "alpha".
  key(Key::End);
  key(Shift(Key::Insert));
  EXPECT_EQ(editor->text(), "alpha betaalpha");
  editor->selectAndCenter(6, 10);
  key(Shift(Key::Delete));
  EXPECT_EQ(editor->text(), "alpha alpha");
  EXPECT_EQ(clip->text(), "beta");  // the new piece replaced the clipboard's selection
  EXPECT_EQ(clip->model().selectedText(), "beta");
  editor->selectAndCenter(0, 6);
  key(Ctrl(Key::Delete));
  EXPECT_EQ(editor->text(), "alpha");
  EXPECT_EQ(clip->model().selectedText(), "beta");
  // Pieces put into the clipboard leave no undo steps there, even when they replace an earlier
  // piece.
  EXPECT_FALSE(clip->model().canUndo());
}

TEST_F(EditorTest, CommandsFollowSelectionClipboardAndActivation) {
  Editor* clip = makeClipboard();
  editor->setText("text");
  EXPECT_FALSE(View::commandEnabled(CmdCut));
  // Paste depends on the clipboard having a selection, not just on a clipboard being set; here it
  // is still empty.
  EXPECT_FALSE(View::commandEnabled(CmdPaste));
  EXPECT_TRUE(View::commandEnabled(CmdFind));
  key(Shift(Key::End));
  EXPECT_TRUE(View::commandEnabled(CmdCut));
  EXPECT_TRUE(View::commandEnabled(CmdCopy));
  EXPECT_TRUE(View::commandEnabled(CmdClear));
  command(CmdCopy);
  EXPECT_TRUE(View::commandEnabled(CmdPaste));
  // Copying changes no text, so it creates nothing to undo; typing over the selection on the next
  // line does.
  EXPECT_FALSE(View::commandEnabled(CmdUndo));
  key('x');
  EXPECT_TRUE(View::commandEnabled(CmdUndo));

  editor->setState(State::Active, false);
  // Inactive means all of these off, whatever the selection, clipboard and undo steps would allow.
  for (Command c :
       {CmdCut, CmdCopy, CmdPaste, CmdUndo, CmdClear, CmdFind, CmdReplace, CmdSearchAgain})
    EXPECT_FALSE(View::commandEnabled(c)) << c;

  clip->setState(State::Active, true);  // the clipboard cannot cut, copy or paste into itself
  clip->selectAndCenter(0, 2);
  EXPECT_FALSE(View::commandEnabled(CmdCut));
  EXPECT_FALSE(View::commandEnabled(CmdCopy));
  EXPECT_FALSE(View::commandEnabled(CmdPaste));
  EXPECT_TRUE(View::commandEnabled(CmdClear));
}

// Two bytes are free. The paste of three is refused whole, not cut to fit, which gives the first
// report. Then "b" and "c" fill the text to exactly MaxSize, and "d" gives the second.
TEST_F(EditorTest, TextThatWouldGrowTooLongIsRefusedAndReported) {
  DialogScript dialog;
  Editor* clip = makeClipboard();
  editor->setText(std::string(TextBuffer::MaxSize - 2, 'a'));
  clip->setText("xyz");
  clip->selectAndCenter(0, 3);
  command(CmdPaste);
  type("bcd");
  EXPECT_EQ(editor->text().size(), TextBuffer::MaxSize);
  EXPECT_EQ(dialog.kinds(), (std::vector<int>{OutOfMemory, OutOfMemory}));
}

TEST_F(EditorTest, SelectAndCenterPutsTheCursorLineInTheMiddle) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += std::string("L") + std::to_string(i) + "\r\n";
  editor->setText(text);
  const std::size_t at = text.find("L50");
  // The first argument is where the cursor goes, the second the other end of the selection, so the
  // cursor ends at the start of "L50".
  editor->selectAndCenter(at, at + 3);
  EXPECT_EQ(editor->model().cursor(), at);
  EXPECT_EQ(editor->model().selectedText(), "L50");
  EXPECT_EQ(editor->delta().y, 48);
  EXPECT_EQ(host.row(2, 0, 3), "L50");
  editor->selectAndCenter(text.size() + 99, text.size() + 500);  // beyond the end
  EXPECT_EQ(editor->model().cursor(), text.size());
  EXPECT_EQ(editor->delta().y, 96);
  editor->selectAndCenter(0, 1);
  EXPECT_EQ(editor->delta().y, 0);
}

TEST_F(EditorTest, MouseClickPlacesTheCursorAndDragSelects) {
  editor->setText("first line\r\nsecond line\r\nthird");
  // The editor takes the rest of a drag from this queue while it handles the button press, so the
  // queue must be filled before the press is sent, and must end with a release.
  host.queue = {Event::mouseEvent(Ev::MouseMove, {5, 1}), Event::mouseEvent(Ev::MouseUp, {5, 1})};
  Event down = Event::mouseEvent(Ev::MouseDown, {2, 0});
  host.handleEvent(down);
  EXPECT_EQ(editor->model().selectedText(), "rst line\r\nsecon");
  // The second line starts at offset 12, and column 5 makes 17.
  EXPECT_EQ(editor->model().cursor(), 17u);

  host.queue = {Event::mouseEvent(Ev::MouseUp, {15, 2})};
  Event click = Event::mouseEvent(Ev::MouseDown, {15, 2});
  host.handleEvent(click);
  EXPECT_EQ(editor->model().cursor(), editor->text().size());  // past the end of "third"
  EXPECT_FALSE(editor->model().hasSelection());

  host.queue = {Event::mouseEvent(Ev::MouseUp, {9, 1})};
  // The last argument marks a double click, which selects the word under column 9 rather than just
  // placing the cursor.
  Event twice = Event::mouseEvent(Ev::MouseDown, {9, 1}, MouseButton::Left, true);
  host.handleEvent(twice);
  EXPECT_EQ(editor->model().selectedText(), "line");
}

TEST_F(EditorTest, WheelScrollsWithoutMovingTheCursor) {
  std::string text;
  for (int i = 0; i < 20; ++i) text += std::string("row") + std::to_string(i) + "\r\n";
  editor->setText(text);
  Event wheel = Event::wheel({1, 1}, 1);
  host.handleEvent(wheel);
  // One wheel step scrolls three lines. Five steps back would be 15 lines, but the offset stops at
  // 0.
  EXPECT_EQ(editor->delta().y, 3);
  EXPECT_EQ(host.row(0, 0, 4), "row3");
  EXPECT_EQ(editor->model().cursor(), 0u);
  Event up = Event::wheel({1, 1}, -5);
  host.handleEvent(up);
  EXPECT_EQ(editor->delta().y, 0);
}

// --- Search and replace

class EditorSearchTest : public EditorTest {
 protected:
  // The base SetUp must run first, as it creates the editor. The four lines start at offsets 0, 8,
  // 16 and 26, which the tests below use as match positions.
  void SetUp() override {
    EditorTest::SetUp();
    editor->setText("add r1\r\nADD r2\r\nadder r3\r\nadd r4");
  }
  // The find and replace dialogs answer with these texts and options.
  void dialogsAnswer(const std::string& find, const std::string& replace, std::uint16_t options) {
    // Captured by value, because the script calls this when a command opens the dialog, after the
    // caller's temporary strings are gone.
    dialog.find = [=](FindDialogRecord& record) { record = {find, options}; };
    dialog.replace = [=](ReplaceDialogRecord& record) { record = {find, replace, options}; };
  }
  // Hands out its answers in order, one per dialog, and Cancel when none are left.
  DialogScript dialog;
};

TEST_F(EditorSearchTest, FindSelectsTheNextMatchAndSearchAgainGoesOn) {
  dialogsAnswer("add", "", EditorFlags::WholeWordsOnly);
  dialog.answers = {CmdOk};
  // The search starts at the cursor; moving past offset 0 keeps the "add" there from being the
  // first match.
  key(Key::Right);
  command(CmdFind);
  EXPECT_EQ(editor->model().selStart(), 8u);  // "ADD": case ignored
  EXPECT_EQ(editor->model().cursor(), 11u);
  command(CmdSearchAgain);
  EXPECT_EQ(editor->model().selStart(), 26u);  // "adder" is not a whole word
  command(CmdSearchAgain);
  EXPECT_EQ(dialog.kinds(), (std::vector<int>{Find, SearchFailed}));
  // The search does not wrap round to the top, and a failed one leaves the last match selected.
  EXPECT_EQ(editor->model().selStart(), 26u);
  EXPECT_EQ(SharedEditorSettings().findText, "add");
  EXPECT_EQ(SharedEditorSettings().flags, EditorFlags::WholeWordsOnly);
}

// "r2" does occur in the text, so an unmoved cursor shows that no search ran, and the empty
// findText that the entered text was not kept.
TEST_F(EditorSearchTest, CancelledFindLeavesSettingsAndTextAlone) {
  dialogsAnswer("r2", "", 0);
  command(CmdFind);  // no answer: Cancel
  EXPECT_EQ(SharedEditorSettings().findText, "");
  EXPECT_EQ(editor->model().cursor(), 0u);
  EXPECT_EQ(dialog.kinds(), (std::vector<int>{Find}));
}

TEST_F(EditorSearchTest, FindDialogIsPresetFromTheSharedSettings) {
  SharedEditorSettings().findText = "r3";
  SharedEditorSettings().flags = EditorFlags::CaseSensitive;
  FindDialogRecord seen;
  // Only copies the record and leaves it as it came, so the search that follows runs on the preset
  // values.
  dialog.find = [&](FindDialogRecord& record) { seen = record; };
  dialog.answers = {CmdOk};
  command(CmdFind);
  EXPECT_EQ(seen.find, "r3");
  EXPECT_EQ(seen.options, EditorFlags::CaseSensitive);
  EXPECT_EQ(editor->model().selectedText(), "r3");
}

// With case respected the matches are at 0, in "adder" at 16, and at 26; "ADD" is passed over
// without a prompt. Yes, No, Yes therefore changes the first and last lines only.
TEST_F(EditorSearchTest, PromptedReplaceAllAsksAtEachMatch) {
  dialogsAnswer(
      "add", "sub",
      EditorFlags::PromptOnReplace | EditorFlags::ReplaceAll | EditorFlags::CaseSensitive);
  dialog.answers = {CmdOk, CmdYes, CmdNo, CmdYes};
  command(CmdReplace);
  EXPECT_EQ(editor->text(), "sub r1\r\nADD r2\r\nadder r3\r\nsub r4");
  EXPECT_EQ(dialog.kinds(),
            (std::vector<int>{Replace, ReplacePrompt, ReplacePrompt, ReplacePrompt}));
  EXPECT_EQ(SharedEditorSettings().replaceText, "sub");
}

// Case is ignored here, so the cancelled second prompt is the one for "ADD". The replacement
// already made stays.
TEST_F(EditorSearchTest, PromptCancelStopsTheRun) {
  dialogsAnswer("add", "sub", EditorFlags::PromptOnReplace | EditorFlags::ReplaceAll);
  dialog.answers = {CmdOk, CmdYes, CmdCancel};
  command(CmdReplace);
  EXPECT_EQ(editor->text(), "sub r1\r\nADD r2\r\nadder r3\r\nadd r4");
}

TEST_F(EditorSearchTest, PromptIsGivenTheCursorsScreenPosition) {
  Point where{-1, -1};
  dialogsAnswer("r2", "x", EditorFlags::PromptOnReplace);
  dialog.prompt = [&](Point cursor) { where = cursor; };
  dialog.answers = {CmdOk, CmdYes};
  command(CmdReplace);
  // A match leaves the cursor at its end: "r2" fills columns 4 and 5 of row 1, so the prompt gets
  // column 6.
  EXPECT_EQ(where, (Point{6, 1}));
  EXPECT_EQ(editor->text(), "add r1\r\nADD x\r\nadder r3\r\nadd r4");
}

// The new text contains the search text, so the run must go on behind each replacement; searching
// it again would never end.
TEST_F(EditorSearchTest, ReplaceAllWithoutPromptReplacesEverythingSilently) {
  dialogsAnswer("ADD", "add add", EditorFlags::ReplaceAll);
  dialog.answers = {CmdOk};
  command(CmdReplace);
  EXPECT_EQ(editor->text(), "add add r1\r\nadd add r2\r\nadd adder r3\r\nadd add r4");
  EXPECT_EQ(dialog.kinds(), (std::vector<int>{Replace}));  // no "not found" at the end
}

TEST_F(EditorSearchTest, ReplaceWithoutReplaceAllDoesOneAndSearchAgainTheNext) {
  dialogsAnswer("r", "R", 0);
  dialog.answers = {CmdOk};
  command(CmdReplace);
  EXPECT_EQ(editor->text(), "add R1\r\nADD r2\r\nadder r3\r\nadd r4");
  // Search again repeats the replacement, not just the search. Since case is ignored, the new "R"
  // would match too, so the search must resume after it.
  command(CmdSearchAgain);
  EXPECT_EQ(editor->text(), "add R1\r\nADD R2\r\nadder r3\r\nadd r4");
}

// A single replacement that finds no match is reported, just as a failed find is.
TEST_F(EditorSearchTest, ReplaceNotFoundIsReported) {
  dialogsAnswer("nothing", "x", 0);
  dialog.answers = {CmdOk};
  command(CmdReplace);
  EXPECT_EQ(dialog.kinds(), (std::vector<int>{Replace, SearchFailed}));
}

// --- The keys beside the menus'

struct KeyCase {
  // Becomes part of the test's name, so it must be unique in its table and hold only letters,
  // digits and underscores.
  const char* name;
  const char* text;
  std::size_t cursor;
  std::vector<KeyCode> keys;
  const char* result;
  std::size_t cursorAfter;
};

// GoogleTest finds this by the argument's type; without it a failure would show the struct as raw
// bytes.
void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.name;
}

class EditorKeys : public EditorTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(EditorKeys, EditAsNamedAndUndoAsOneStep) {
  const KeyCase& c = GetParam();
  editor->setText(c.text);
  // Equal ends place the cursor without selecting anything.
  editor->selectAndCenter(c.cursor, c.cursor);
  for (KeyCode code : c.keys) key(code);
  EXPECT_EQ(editor->text(), c.result);
  EXPECT_EQ(editor->model().cursor(), c.cursorAfter);
  // One undo must bring back the whole starting text. The second attempt below shows that setText
  // leaves no step of its own.
  key(Ctrl('Z'));
  EXPECT_EQ(editor->text(), c.text);
  key(Alt(Key::Backspace));  // nothing more to undo
  EXPECT_EQ(editor->text(), c.text);
}

// Offset 7 lies inside "two", yet Ctrl+Y removes the line from 5 and leaves the cursor there. On
// the last line the break before it stays. Ctrl+T takes the blanks after a word too: from offset 1
// it removes "ov ". After Ctrl+Q, the Y key deletes only to the line's end and keeps the break.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditorKeys,
    testing::Values(
        KeyCase{"CtrlYDeletesTheLineWithItsBreak",
                "one\r\ntwo\r\nthree",
                7,
                {Ctrl('Y')},
                "one\r\nthree",
                5},
        KeyCase{"CtrlYOnTheLastLineLeavesItEmpty", "one\r\ntwo", 6, {Ctrl('Y')}, "one\r\n", 5},
        KeyCase{"CtrlTDeletesToTheNextWord", "mov r1, r2", 0, {Ctrl('T')}, "r1, r2", 0},
        KeyCase{"CtrlTInAWordDeletesItsRest", "mov r1, r2", 1, {Ctrl('T')}, "mr1, r2", 1},
        KeyCase{"CtrlQYDeletesToTheLineEnd", "mov r1\r\nx", 3, {Ctrl('Q'), 'y'}, "mov\r\nx", 3},
        KeyCase{"CtrlQCtrlYDoesTheSame", "mov r1", 3, {Ctrl('Q'), Ctrl('Y')}, "mov", 3},
        KeyCase{
            "AltBackspaceUndoesToo", "ab", 0, {Ctrl('Y'), Alt(Key::Backspace), Ctrl('Y')}, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorTest, AKeyThatCompletesNoPairAfterCtrlQIsDropped) {
  editor->setText("ab");
  key(Ctrl('Q'));
  type("xz");  // "x" ends the pair, "z" is typed
  EXPECT_EQ(editor->text(), "zab");
}

TEST_F(EditorTest, TabOverASelectionInsideALineReplacesIt) {
  editor->setText("abc\r\nd");
  // Selects just "b". A selection reaching over several lines would be indented by Tab instead of
  // replaced.
  editor->selectAndCenter(2, 1);
  key(Key::Tab);
  EXPECT_EQ(editor->text(), "a\tc\r\nd");
  key(Shift(Key::Tab));  // not the editor's: the window moves the focus
  EXPECT_EQ(editor->text(), "a\tc\r\nd");
}

// The second Enter runs with the indent on again, but the line above, "b", has no blanks to copy.
TEST_F(EditorTest, CtrlOTogglesTheAutoIndent) {
  type("  a");
  key(Ctrl('O'));
  key(Key::Enter);
  type("b");
  key(Ctrl('O'));
  key(Key::Enter);
  EXPECT_EQ(editor->text(), "  a\r\nb\r\n");
  EXPECT_TRUE(editor->autoIndent);
}

TEST_F(EditorSearchTest, CtrlQFAndCtrlQAOpenFindAndReplaceAndCtrlLSearchesAgain) {
  dialogsAnswer("add", "sub", EditorFlags::WholeWordsOnly);
  // One OK for each of the two dialogs; the failure report at the end needs none.
  dialog.answers = {CmdOk, CmdOk};
  key(Key::Right);
  key(Ctrl('Q'));
  key('F');
  EXPECT_EQ(editor->model().selStart(), 8u);
  key(Ctrl('L'));
  EXPECT_EQ(editor->model().selStart(), 26u);
  key(Ctrl('Q'));
  key(Ctrl('A'));  // replaces the next match after the cursor: none is left
  EXPECT_EQ(dialog.kinds(), (std::vector<int>{Find, Replace, SearchFailed}));
}

struct BlockCase {
  const char* name;
  KeyCode key;
  const char* text;
  std::size_t from, to;  // the selection
  const char* result;
};

void PrintTo(const BlockCase& c, std::ostream* os) {
  *os << c.name;
}

class EditorBlockKeys : public EditorTest, public testing::WithParamInterface<BlockCase> {};

TEST_P(EditorBlockKeys, MoveTheSelectedLinesAndKeepThemSelected) {
  const BlockCase& c = GetParam();
  editor->setText(c.text);
  // The cursor goes to the end of the selection and the other end to its start, as after selecting
  // downwards.
  editor->selectAndCenter(c.to, c.from);
  key(c.key);
  EXPECT_EQ(editor->text(), c.result);
  // A key that changes nothing leaves no step to undo, so the checks below apply only to changed
  // text.
  if (editor->text() != c.text) {
    // The whole lines stay selected, so that the key can be pressed again; one undo step.
    EXPECT_EQ(editor->model().selStart(), editor->model().buffer().startOfLineAt(c.from));
    EXPECT_TRUE(editor->model().selectionSpansLines());
    key(Ctrl('Z'));
    EXPECT_EQ(editor->text(), c.text);
  }
}

// In the second case offset 6 is the start of "c", so that line is left out. In the third, ten
// blanks lose eight and keep two, while three blanks and a tab go together because they end at the
// same tab stop. The last case leaves its text as it was and skips the undo check.
INSTANTIATE_TEST_SUITE_P(
    Blocks, EditorBlockKeys,
    testing::Values(BlockCase{"TabIndentsEveryLineButEmptyOnes", Key::Tab, "a\r\n\r\n  b\r\nc", 1,
                              9, "\ta\r\n\r\n\t  b\r\nc"},
                    BlockCase{"ALineSelectedOnlyUpToItsStartStaysOut", Key::Tab, "a\r\nb\r\nc", 0,
                              6, "\ta\r\n\tb\r\nc"},
                    BlockCase{"ShiftTabTakesATabOrTheBlanksUpToTheTabStop", Shift(Key::Tab),
                              "\ta\r\n          b\r\n   \tc\r\nd", 0, 20, "a\r\n  b\r\nc\r\nd"},
                    BlockCase{"ShiftTabOnUnindentedLinesChangesNothing", Shift(Key::Tab), "a\r\nb",
                              0, 4, "a\r\nb"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace varnel::test
