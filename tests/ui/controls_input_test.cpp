// Input lines, labels, static texts and history lists.
#include <gtest/gtest.h>

#include "tests/ui/controls_fixture.h"
#include "ui/controls/button.h"
#include "ui/controls/history_button.h"
#include "ui/controls/history_store.h"
#include "ui/controls/input_line.h"
#include "ui/controls/label.h"
#include "ui/controls/static_text.h"

namespace varnel::test {
namespace {

using InputLineTest = ControlsTest;

// Checks the text controls of a dialog through keys, mouse and the drawn screen: how input lines
// scroll, select and edit, how labels pass on the focus, how static text wraps and how history
// lists open and fill their line. The tests put controls into the fixture's open dialog with
// add(), and a line added alone has the focus at once, so keys can follow directly. A change made
// by calling a control needs h.settle(), or a helper or key that brings the screen up to date,
// before the screen is read.
TEST_F(InputLineTest, ShowsArrowsWhereTextIsHidden) {
  auto* input = add(std::make_unique<InputLine>(Rect(2, 2, 10, 3), 20));
  // Eight columns leave six for text between the two arrow cells. The cursor behind the "j" needs
  // a cell too, so five letters stay in sight, from column 3, with the cursor in column 8.
  input->setText("abcdefghij");
  h.settle();
  // The literal is split because the "f" would otherwise be read as a further digit of the hex
  // escape.
  EXPECT_EQ(bytes(2, 2, 8),
            "\x11"
            "fghij  ");
  EXPECT_EQ(h.cursor().position, screenAt(8, 2));
  h.key(Key::Home);
  EXPECT_EQ(bytes(2, 2, 8), " abcdef\x10");
  EXPECT_EQ(h.cursor().position, screenAt(3, 2));
  EXPECT_EQ(attribute(9, 2), color(DialogColor::InputArrow));
}

TEST_F(InputLineTest, FocusSelectsAllSoTypingReplaces) {
  auto* first = add(std::make_unique<InputLine>(Rect(2, 2, 12, 3), 20));
  auto* second = add(std::make_unique<InputLine>(Rect(2, 3, 12, 4), 20));
  second->setText("old");
  // Takes the focus away from the second line, so that giving it back is a real change and selects
  // the text.
  focus(first);
  focus(second);
  EXPECT_TRUE(second->edit().hasSelection());
  EXPECT_EQ(attribute(3, 3), color(DialogColor::InputSelected));
  h.type("new");
  EXPECT_EQ(second->text(), "new");
  EXPECT_EQ(attribute(3, 3), color(DialogColor::InputNormal));
  h.key(Key::Tab);
  EXPECT_TRUE(first->focused());
}

TEST_F(InputLineTest, EditingKeys) {
  auto* input = add(std::make_unique<InputLine>(Rect(2, 2, 22, 3), 20));
  input->setText("one two");
  h.key(Key::End);
  h.key(Shift(Ctrl(Key::Left)));  // selects "two"
  h.key(Key::Delete);
  EXPECT_EQ(input->text(), "one ");
  h.key(Key::Home);
  // Insert switches to overwriting, shown by the block cursor: "ON" then replaces "on" and the
  // length stays the same.
  h.key(Key::Insert);
  EXPECT_TRUE(h.cursor().block);
  h.type("ON");
  EXPECT_EQ(input->text(), "ONe ");
  h.key(Key::Backspace);
  h.key(Ctrl('Q'));  // not a typing key: left alone
  EXPECT_EQ(input->text(), "Oe ");
  // Still overwriting: the cursor stands behind the "O", so the new character takes the place of
  // the "e".
  h.type("\x84");  // ä
  EXPECT_EQ(input->text(), "O\x84 ");
}

TEST_F(InputLineTest, MousePlacesCursorDragSelectsDoubleClickSelectsAll) {
  auto* input = add(std::make_unique<InputLine>(Rect(2, 2, 22, 3), 20));
  input->setText("abcdefgh");
  // The text starts in column 3, one to the right of the line's edge, so column 5 is position 2.
  // In the drag below, columns 4 and 7 are positions 1 and 4.
  click(5, 2);
  EXPECT_EQ(input->edit().cursor(), 2u);
  EXPECT_FALSE(input->edit().hasSelection());
  mouse(Ev::MouseDown, 4, 2);
  mouse(Ev::MouseMove, 7, 2);
  mouse(Ev::MouseUp, 7, 2);
  EXPECT_EQ(input->edit().selStart(), 1u);
  EXPECT_EQ(input->edit().selEnd(), 4u);
  doubleClick(6, 2);
  EXPECT_EQ(input->edit().selStart(), 0u);
  EXPECT_EQ(input->edit().selEnd(), 8u);
}

TEST_F(InputLineTest, DragPastTheRightEndScrolls) {
  auto* input = add(std::make_unique<InputLine>(Rect(2, 2, 8, 3), 30));  // four text columns
  input->setText("abcdefghij");
  h.key(Key::Home);
  // Column 7 lies behind the four text columns, 3 to 6. The two moves and the release there scroll
  // by one character each, so "abc" is hidden and "defg" shows.
  mouse(Ev::MouseDown, 3, 2);
  mouse(Ev::MouseMove, 7, 2);
  mouse(Ev::MouseMove, 7, 2);
  mouse(Ev::MouseUp, 7, 2);
  EXPECT_EQ(input->edit().selEnd(), 6u);  // the release counts as a step too
  EXPECT_EQ(bytes(2, 2, 6),
            "\x11"
            "defg\x10");
}

TEST_F(InputLineTest, AGivenTextIsCutToTheMaximumLength) {
  auto* input = add(std::make_unique<InputLine>(Rect(2, 2, 22, 3), 5));
  input->setText("helloX");
  EXPECT_EQ(input->text(), "hello");
  input->setText("ab");
  EXPECT_EQ(input->text(), "ab");
}

using LabelTest = ControlsTest;

TEST_F(LabelTest, HotLetterFocusesLinkUnlessAnInputLineTakesTheLetter) {
  auto* name = add(std::make_unique<InputLine>(Rect(3, 3, 20, 4), 20));
  add(std::make_unique<Label>(Rect(2, 2, 8, 3), "~N~ame", name));
  auto* other = add(std::make_unique<InputLine>(Rect(3, 6, 20, 7), 20));
  auto* ok = add(std::make_unique<Button>(Rect(25, 6, 31, 8), "O~K~", CmdOk, 0));
  focus(other);
  // The focused input line takes a plain letter as text before the label can see it; with Alt it
  // reaches the label.
  h.key('n');
  EXPECT_EQ(other->text(), "n");
  EXPECT_TRUE(other->focused());
  h.key(Alt('N'));
  EXPECT_TRUE(name->focused());
  EXPECT_EQ(bytes(2, 2, 6), " Name ");
  EXPECT_EQ(attribute(4, 2), color(DialogColor::LabelSelected));
  EXPECT_EQ(attribute(3, 2), color(DialogColor::LabelShortcut));
  // A button does not take letters as text, so the plain "n" now works as the label's hot letter.
  // The label's colour follows the focus of its link.
  focus(ok);
  EXPECT_EQ(attribute(4, 2), color(DialogColor::LabelNormal));
  h.key('n');
  EXPECT_TRUE(name->focused());
}

TEST_F(LabelTest, ClickFocusesLink) {
  auto* first = add(std::make_unique<InputLine>(Rect(3, 6, 20, 7), 20));
  auto* linked = add(std::make_unique<InputLine>(Rect(3, 3, 20, 4), 20));
  add(std::make_unique<Label>(Rect(2, 2, 8, 3), "~N~ame", linked));
  focus(first);
  click(5, 2);
  EXPECT_TRUE(linked->focused());
}

// Blanks at a break are dropped and a run of blanks within a line becomes one, while an empty line
// is kept and "\r\n" is a single break. A leading \x03 centres: "ab" in 6 columns gets (6 - 2) / 2
// = 2 blanks before it. A word longer than the width is cut, ten letters at width 4 giving 4, 4
// and 2, and width 0 gives no lines.
TEST(StaticText, WrapsAtWordsCentresAndBreaksLongWords) {
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"one two three", 7, {"one two", "three"}},
      {"one\n\ntwo", 10, {"one", "", "two"}},
      {"one\r\ntwo", 10, {"one", "two"}},
      {"\x03"
       "ab",
       6,
       {"  ab"}},
      {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
      {"a  b", 10, {"a b"}},
      {"x", 0, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapText(c.text, c.width), c.lines) << c.text;
}

using StaticTextTest = ControlsTest;

TEST_F(StaticTextTest, DrawsWrappedLinesClippedToHeight) {
  // Five columns and two rows hold "aa bb" and "cc dd"; "ee" would be the third line and is not
  // drawn.
  add(std::make_unique<StaticText>(Rect(2, 2, 7, 4), "aa bb cc dd ee"));
  EXPECT_EQ(bytes(2, 2, 6), "aa bb ");
  EXPECT_EQ(bytes(2, 3, 6), "cc dd ");
  EXPECT_EQ(bytes(2, 4, 6), "      ");
  EXPECT_EQ(attribute(2, 2), color(DialogColor::StaticText));
}

class HistoryTest : public ControlsTest {
 protected:
  // The members below are initialised before this body runs, so the store is emptied after the
  // controls have been added.
  HistoryTest() { History().clear(); }
  ~HistoryTest() override { History().clear(); }

  // Members are initialised in the order of their declaration, and the button needs this pointer,
  // so the line must stay above it.
  InputLine* input = add(std::make_unique<InputLine>(Rect(2, 2, 12, 3), 30));
  HistoryButton* button = add(std::make_unique<HistoryButton>(Rect(12, 2, 15, 3), input, 5));
  InputLine* other = add(std::make_unique<InputLine>(Rect(2, 12, 12, 13), 30));
};

TEST_F(HistoryTest, LeavingTheInputLineRecordsItsText) {
  focus(input);
  input->setText("first");
  // The text is recorded when the line loses the focus, not when it is set. The newest entry gets
  // index 0.
  focus(other);
  focus(input);
  input->setText("second");
  focus(other);
  ASSERT_EQ(History().count(5), 2u);
  EXPECT_EQ(History().at(5, 0), "second");
  EXPECT_EQ(History().at(5, 1), "first");
  EXPECT_EQ(bytes(12, 2, 3), "\xDE\x19\xDD");
}

TEST_F(HistoryTest, DownOpensListAndEnterFillsInputLine) {
  History().add(5, "older");
  History().add(5, "newer");
  focus(input);
  input->setText("typed");
  h.key(Key::Down);
  // Opening recorded "typed" first: typed, newer, older, in a list below the line.
  EXPECT_EQ(bytes(1, 3, 1), "\xC9");
  EXPECT_EQ(bytes(2, 4, 8), " typed  ");
  EXPECT_EQ(bytes(2, 5, 8), " newer  ");
  EXPECT_EQ(bytes(2, 6, 8), " older  ");
  EXPECT_EQ(bytes(2, 2, 7), " typed ") << "the line stays in sight";
  EXPECT_EQ(bytes(12, 2, 3), "\xDE\x19\xDD") << "and so does its button";
  // From "typed" past "newer" to "older".
  h.key(Key::Down);
  h.key(Key::Down);
  h.key(Key::Enter);
  EXPECT_EQ(input->text(), "older");
  EXPECT_TRUE(input->focused());
  EXPECT_EQ(bytes(2, 5, 8), "        ") << "the list is gone";
}

TEST_F(HistoryTest, EscapeKeepsText) {
  History().add(5, "alpha");
  focus(input);
  input->setText("beta");
  h.key(Key::Down);
  EXPECT_EQ(bytes(2, 5, 7), " alpha ");
  h.key(Key::Down);
  // The second Down had moved to "alpha" in the list; the line takes an entry only when it is
  // chosen, so Escape leaves "beta".
  h.key(Key::Escape);
  EXPECT_EQ(input->text(), "beta");
  EXPECT_TRUE(dialog->visible()) << "Escape closed only the list";
}

TEST_F(HistoryTest, ClickOnButtonOpensListAndDoubleClickChooses) {
  History().add(5, "only");
  focus(other);
  click(13, 2);
  // The line is empty, so opening put no entry above "only", which stands in row 4, right below
  // the frame's top in row 3.
  doubleClick(4, 4);
  EXPECT_EQ(input->text(), "only");
}

TEST_F(HistoryTest, ClickOutsideClosesList) {
  History().add(5, "only");
  focus(input);
  h.key(Key::Down);
  // This point is inside the 60 x 20 dialog but outside the list.
  click(40, 15);
  EXPECT_EQ(input->text(), "");
  EXPECT_EQ(bytes(2, 4, 8), "        ");
}

TEST_F(HistoryTest, TheListOpensAboveALineNearTheBottom) {
  History().add(5, "low");
  // Row 17 of a dialog 20 rows high leaves no room below, so the list takes the nine rows 8 to 16
  // above the line.
  InputLine* bottom = add(std::make_unique<InputLine>(Rect(2, 17, 12, 18), 30));
  add(std::make_unique<HistoryButton>(Rect(12, 17, 15, 18), bottom, 5));
  focus(bottom);
  h.key(Key::Down);
  EXPECT_EQ(bytes(1, 8, 1), "\xC9");  // the frame's top, nine rows above the line
  EXPECT_EQ(bytes(2, 9, 5), " low ");
  EXPECT_EQ(bytes(1, 16, 1), "\xC8");  // its bottom, right above the line
  EXPECT_EQ(bytes(12, 17, 3), "\xDE\x19\xDD");
  h.key(Key::Enter);
  EXPECT_EQ(bottom->text(), "low");
}

}  // namespace
}  // namespace varnel::test
