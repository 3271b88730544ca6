// Input lines, labels, static texts and history lists.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/ui_controls_host.h"
#include "ui/button.h"
#include "ui/history_button.h"
#include "ui/history_store.h"
#include "ui/input_line.h"
#include "ui/label.h"
#include "ui/static_text.h"

namespace varnel {
namespace {

// Eight columns hold six text cells, since the first and last columns are kept for the arrows that
// mark hidden text.
TEST(InputLine, ShowsArrowsWhereTextIsHidden) {
  ControlHost host(20, 3);
  auto* input = host.insert(std::make_unique<InputLine>(Rect(0, 0, 8, 1), 20));
  input->setText("abcdefghij");
  // The cursor stands after "j" and needs a cell of its own, so only five letters fit and "abcde"
  // is scrolled off to the left. The literal is split because "f" is a hex digit and would
  // otherwise be read as part of the \x11 escape.
  EXPECT_EQ(host.row(0, 0, 8),
            "\x11"
            "fghij  ");
  EXPECT_EQ(input->cursor(), (Point{6, 0}));
  host.key(Key::Home);
  // At offset 0 nothing is hidden on the left, so that margin is blank; "ghij" is cut off and the
  // arrow moves to the right margin.
  EXPECT_EQ(host.row(0, 0, 8), " abcdef\x10");
  EXPECT_EQ(input->cursor(), (Point{1, 0}));
}

TEST(InputLine, FocusSelectsAllSoTypingReplaces) {
  ControlHost host(30, 3);
  auto* first = host.insert(std::make_unique<InputLine>(Rect(0, 0, 10, 1), 20));
  auto* second = host.insert(std::make_unique<InputLine>(Rect(0, 1, 10, 2), 20));
  second->setText("old");
  // The focus goes to the first line so that selecting the second is a real change of focus, which
  // is what selects its text.
  first->select();
  second->select();
  EXPECT_TRUE(second->edit().hasSelection());
  // attr() takes column then row, while row() takes row, column and width. Column 1 is the first
  // letter.
  EXPECT_EQ(host.attr(1, 1), DialogColor::InputSelected);
  host.type("new");
  EXPECT_EQ(second->text(), "new");
  EXPECT_EQ(host.attr(1, 1), DialogColor::InputNormal);
}

TEST(InputLine, EditingKeys) {
  ControlHost host(30, 3);
  auto* input = host.insert(std::make_unique<InputLine>(Rect(0, 0, 20, 1), 20));
  input->setText("one two");
  host.key(Key::End);
  host.key(Shift(Ctrl(Key::Left)));  // selects "two"
  host.key(Key::Delete);
  EXPECT_EQ(input->text(), "one ");
  host.key(Key::Home);
  // Insert switches to overwriting, shown by the block cursor. "ON" then replaces "on" instead of
  // pushing it to the right.
  host.key(Key::Insert);
  EXPECT_TRUE(input->hasState(State::CursorBlock));
  host.type("ON");
  EXPECT_EQ(input->text(), "ONe ");
  // Backspace still removes a character while overwriting: the cursor is at 2, so the "N" goes and
  // the rest closes up.
  host.key(Key::Backspace);
  EXPECT_EQ(input->text(), "Oe ");
  host.key(Ctrl('Q'));  // not a typing key: left alone
  EXPECT_EQ(input->text(), "Oe ");
}

TEST(InputLine, MousePlacesCursorDragSelectsDoubleClickSelectsAll) {
  ControlHost host(30, 3);
  auto* input = host.insert(std::make_unique<InputLine>(Rect(0, 0, 20, 1), 20));
  input->setText("abcdefgh");
  // Text starts at column 1, after the left margin, so column 3 is index 2.
  host.click(3, 0);
  EXPECT_EQ(input->edit().cursor(), 2u);
  EXPECT_FALSE(input->edit().hasSelection());
  // Dragging from column 2 to column 5 selects the indexes from 1 up to but not including 4, which
  // is "bcd".
  host.feed({Event::mouseEvent(Ev::MouseDown, {2, 0}), Event::mouseEvent(Ev::MouseMove, {5, 0}),
             Event::mouseEvent(Ev::MouseUp, {5, 0})});
  EXPECT_EQ(input->edit().selStart(), 1u);
  EXPECT_EQ(input->edit().selEnd(), 4u);
  host.click(4, 0, true);
  EXPECT_EQ(input->edit().selStart(), 0u);
  EXPECT_EQ(input->edit().selEnd(), 8u);
}

TEST(InputLine, DataRecordIsFixedSizeTerminatedField) {
  ControlHost host(30, 3);
  auto* input = host.insert(std::make_unique<InputLine>(Rect(0, 0, 20, 1), 5));
  // The limit is five characters; the sixth byte is for the terminating zero.
  ASSERT_EQ(input->dataSize(), 6u);
  // No zero is in the field, so reading must stop at the limit. The "X" sits in the terminator's
  // place and must not get into the text.
  const char unterminated[6] = {'h', 'e', 'l', 'l', 'o', 'X'};
  input->setData(unterminated);
  EXPECT_EQ(input->text(), "hello");
  input->setText("ab");
  char out[6];
  // The filler shows that getData() writes all six bytes: an untouched byte would still be "#".
  std::memset(out, '#', sizeof out);
  input->getData(out);
  // The length is passed explicitly because a string built from the bare literal would end at the
  // first zero.
  EXPECT_EQ(std::string(out, 6), std::string("ab\0\0\0\0", 6));
}

TEST(Label, HotLetterFocusesLinkUnlessAnInputLineTakesTheLetter) {
  ControlHost host(40, 5);
  auto* name = host.insert(std::make_unique<InputLine>(Rect(1, 1, 20, 2), 20));
  host.insert(std::make_unique<Label>(Rect(0, 0, 6, 1), "~N~ame", name));
  auto* other = host.insert(std::make_unique<InputLine>(Rect(1, 3, 20, 4), 20));
  auto* ok = host.insert(std::make_unique<Button>(Rect(25, 3, 31, 5), "O~K~", CmdOk, 0));
  other->select();
  // The focused input line takes a plain letter as text, so it never reaches the label. With Alt
  // it is no text, and the label moves the focus to its link.
  host.key('n');
  EXPECT_EQ(other->text(), "n");
  EXPECT_TRUE(other->focused());
  host.key(Alt('N'));
  EXPECT_TRUE(name->focused());
  // Column 2 is the "a" of " Name ". The label is highlighted while its link has the focus, but
  // the hot letter in column 1 keeps its own colour.
  EXPECT_EQ(host.attr(2, 0), DialogColor::LabelSelected);
  EXPECT_EQ(host.attr(1, 0), DialogColor::LabelShortcut);
  // A button does not take letters, so from here a plain "n" gets through to the label.
  ok->select();
  EXPECT_EQ(host.attr(2, 0), DialogColor::LabelNormal);
  EXPECT_EQ(host.row(0, 0, 6), " Name ");
  host.key('n');
  EXPECT_TRUE(name->focused());
}

TEST(Label, ClickFocusesLink) {
  ControlHost host(40, 5);
  auto* first = host.insert(std::make_unique<InputLine>(Rect(1, 3, 20, 4), 20));
  auto* linked = host.insert(std::make_unique<InputLine>(Rect(1, 1, 20, 2), 20));
  host.insert(std::make_unique<Label>(Rect(0, 0, 6, 1), "~N~ame", linked));
  // The focus starts on the line that is not linked, so the click on the label has to move it.
  first->select();
  host.click(3, 0);
  EXPECT_TRUE(linked->focused());
}

TEST(StaticText, WrapsAtWordsCentresAndBreaksLongWords) {
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> lines;
  };
  // "one two" fills width 7 exactly and the blank at the break is dropped. A leading \x03 centres
  // the line: (6 - 2) / 2 gives two blanks before "ab"; its literal is split because "a" is a hex
  // digit. Runs of blanks shrink to one, and width 0 gives no lines at all.
  const Case cases[] = {
      {"one two three", 7, {"one two", "three"}},
      {"one\n\ntwo", 10, {"one", "", "two"}},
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

TEST(StaticText, DrawsWrappedLinesClippedToHeight) {
  ControlHost host(10, 4);
  host.insert(std::make_unique<StaticText>(Rect(0, 0, 5, 2), "aa bb cc dd"));
  // Each wrapped line fills the five columns of the view; the sixth column read here lies outside
  // it.
  EXPECT_EQ(host.row(0, 0, 6), "aa bb ");
  EXPECT_EQ(host.row(1, 0, 6), "cc dd ");
  EXPECT_EQ(host.row(2, 0, 6), "      ");
  EXPECT_EQ(host.attr(0, 0), DialogColor::StaticText);
}

class HistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The history store is shared by the whole process, so entries left by another test would
    // shift the indexes. It is cleared before and after each test.
    History().clear();
    input = host.insert(std::make_unique<InputLine>(Rect(2, 2, 12, 3), 30));
    button = host.insert(std::make_unique<HistoryButton>(Rect(12, 2, 15, 3), input, 5));
    // A second input line gives the focus somewhere to go, so that the first one can lose it.
    other = host.insert(std::make_unique<InputLine>(Rect(2, 12, 12, 13), 30));
  }
  void TearDown() override { History().clear(); }

  ControlHost host{40, 15};
  // The host owns the controls; these pointers are valid only as long as it lives.
  InputLine* input;
  HistoryButton* button;
  InputLine* other;
};

TEST_F(HistoryTest, LeavingTheInputLineRecordsItsText) {
  input->select();
  input->setText("first");
  other->select();
  input->select();
  input->setText("second");
  other->select();
  // Both texts are filed under id 5, the one given to the button in SetUp(). Index 0 is the
  // newest.
  ASSERT_EQ(History().count(5), 2u);
  EXPECT_EQ(History().at(5, 0), "second");
  EXPECT_EQ(History().at(5, 1), "first");
  EXPECT_EQ(host.row(2, 12, 3), "\xDE\x19\xDD");
}

TEST_F(HistoryTest, DownOpensListAndEnterFillsInputLine) {
  History().add(5, "older");
  History().add(5, "newer");
  input->select();
  input->setText("typed");
  host.feed({Event::keyDown(Key::Down), Event::keyDown(Key::Down), Event::keyDown(Key::Down),
             Event::keyDown(Key::Enter)});
  // Opening recorded "typed" first: typed, newer, older; two steps down is "older".
  EXPECT_EQ(input->text(), "older");
  EXPECT_TRUE(input->focused());
  EXPECT_EQ(host.row(1, 2, 5), "     ") << "the list is gone";
}

TEST_F(HistoryTest, ListShowsEntriesAndEscapeKeepsText) {
  History().add(5, "alpha");
  input->select();
  input->setText("beta");
  std::vector<std::string> open;
  // The list is gone once feed() returns, so its rows are copied while it is still open, when the
  // Escape comes up.
  host.onEvent = [&](const Event& next) {
    if (next.isKey(Key::Escape))
      for (int y = 1; y <= 4; ++y) open.push_back(host.row(y, 1, 12));
  };
  host.feed({Event::keyDown(Key::Down), Event::keyDown(Key::Escape)});
  EXPECT_EQ(input->text(), "beta");
  ASSERT_EQ(open.size(), 4u);
  // The rows were read from column 1, and substr(1, 6) skips the list's frame there. Entries start
  // at the second row read; "beta" is above "alpha" because opening the list recorded the current
  // text.
  EXPECT_EQ(open[1].substr(1, 6), " beta ");
  EXPECT_EQ(open[2].substr(1, 6), " alpha");
  EXPECT_EQ(open[3].substr(1, 6), "      ");
}

TEST_F(HistoryTest, ClickOnButtonOpensListAndDoubleClickChooses) {
  History().add(5, "only");
  other->select();
  // The first press and release hit the button; the rest hit row 2, the first entry. The single
  // click leaves the list open for the double click, which chooses.
  host.feed({Event::mouseEvent(Ev::MouseDown, {13, 2}), Event::mouseEvent(Ev::MouseUp, {13, 2}),
             Event::mouseEvent(Ev::MouseDown, {3, 2}), Event::mouseEvent(Ev::MouseUp, {3, 2}),
             Event::mouseEvent(Ev::MouseDown, {3, 2}, MouseButton::Left, true),
             Event::mouseEvent(Ev::MouseUp, {3, 2})});
  EXPECT_EQ(input->text(), "only");
}

}  // namespace
}  // namespace varnel
