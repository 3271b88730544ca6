// The text model under the editor: gap buffer with line index, editing, undo and search.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "ui/editor/text_buffer.h"
#include "ui/editor/text_model.h"
#include "ui/editor/text_search.h"

namespace varnel::test {
namespace {

// Line starts computed the slow way, to check the index against.
std::vector<std::size_t> NaiveStarts(const std::string& text) {
  std::vector<std::size_t> starts{0};
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n') starts.push_back(i + 1);
  return starts;
}

TEST(TextBuffer, RandomEditsKeepTextAndLineIndexInStep) {
  std::mt19937 random(42);
  TextBuffer buffer;
  std::string mirror;
  // Mixes CR LF with bare newlines; later edits can also split a pair, so the index has to follow
  // the LF alone.
  const std::string pieces[] = {"a", "\r\n", "xy\nz", "\n\n", "hello world"};
  for (int step = 0; step < 3000; ++step) {
    // The + 1 lets an insertion fall at the very end.
    const std::size_t pos = random() % (mirror.size() + 1);
    if (random() % 3 == 0 && !mirror.empty()) {
      // Removes at most 6 bytes, clamped to the end of the text; the range may be empty, which
      // must be harmless.
      const std::size_t to = std::min(mirror.size(), pos + random() % 7);
      buffer.erase(pos, to);
      mirror.erase(pos, to - pos);
    } else {
      const std::string& piece = pieces[random() % std::size(pieces)];
      // Can insist on success: 3000 pieces of at most 11 bytes make 33,000, well below the limit.
      ASSERT_TRUE(buffer.insert(pos, piece));
      mirror.insert(pos, piece);
    }
    // Only sizes are compared at each step; text and line index are checked once, after all edits.
    ASSERT_EQ(buffer.size(), mirror.size());
  }
  EXPECT_EQ(buffer.text(), mirror);
  const auto starts = NaiveStarts(mirror);
  ASSERT_EQ(buffer.lineCount(), starts.size());
  for (std::size_t i = 0; i < starts.size(); ++i) ASSERT_EQ(buffer.lineStart(i), starts[i]);
  // Samples every 13th position. The expected line is the one before the first start greater than
  // pos, so a position equal to a start belongs to the line it opens.
  for (std::size_t pos = 0; pos <= mirror.size(); pos += 13)
    ASSERT_EQ(buffer.lineOf(pos),
              std::upper_bound(starts.begin(), starts.end(), pos) - starts.begin() - 1);
  EXPECT_EQ(buffer.contiguous(), mirror);
}

TEST(TextBuffer, LineEndStopsBeforeCrLfOrLf) {
  TextBuffer buffer;
  buffer.assign("ab\r\ncd\nef");
  ASSERT_EQ(buffer.lineCount(), 3u);
  EXPECT_EQ(buffer.lineEnd(0), 2u);
  EXPECT_EQ(buffer.lineEnd(1), 6u);
  EXPECT_EQ(buffer.lineEnd(2), 9u);
  EXPECT_EQ(buffer.lineOf(3), 0u);  // between CR and LF still belongs to the first line
  EXPECT_EQ(buffer.lineOf(4), 1u);
}

TEST(TextBuffer, GrowsInStepsAndRefusesToPassTheLimit) {
  TextBuffer buffer;
  ASSERT_TRUE(buffer.insert(0, "x"));
  // A single byte already reserves a whole step.
  EXPECT_EQ(buffer.capacity(), TextBuffer::GrowStep);
  // One byte more than the first step holds, which forces exactly one further step.
  ASSERT_TRUE(buffer.insert(1, std::string(TextBuffer::GrowStep, 'y')));
  EXPECT_EQ(buffer.capacity(), 2 * TextBuffer::GrowStep);
  // Fills the buffer to the last byte, so that a single character more must be refused.
  ASSERT_TRUE(buffer.insert(0, std::string(TextBuffer::MaxSize - buffer.size(), 'z')));
  EXPECT_EQ(buffer.size(), TextBuffer::MaxSize);
  EXPECT_FALSE(buffer.insert(5, "!"));
  EXPECT_EQ(buffer.size(), TextBuffer::MaxSize);
  EXPECT_EQ(buffer.at(0), 'z');
  EXPECT_FALSE(buffer.assign(std::string(TextBuffer::MaxSize + 1, 'a')));
}

TEST(TextModel, TypingRunUndoesAsOneStepAndRestoresCursor) {
  TextModel model;
  model.setText("start");
  model.textEnd(false);
  // Five separate calls that have to merge into one undo step.
  for (char ch : std::string(" more")) ASSERT_TRUE(model.type(ch));
  EXPECT_EQ(model.text(), "start more");
  EXPECT_TRUE(model.modified());
  model.left(false);  // a move ends the run
  model.type('!');
  EXPECT_EQ(model.text(), "start mor!e");
  model.undo();
  EXPECT_EQ(model.text(), "start more");
  model.undo();
  EXPECT_EQ(model.text(), "start");
  // The cursor returns to where the typing run began, not to the start of the text.
  EXPECT_EQ(model.cursor(), 5u);
  EXPECT_FALSE(model.canUndo());
}

TEST(TextModel, BackspaceAndDeleteRunsUndoTogetherAndTreatCrLfAsOne) {
  TextModel model;
  model.setText("ab\r\ncd");
  // Position 4 is the start of the second line, so the first backspace has to take CR and LF
  // together.
  model.moveTo(4, false);
  model.backspace();
  EXPECT_EQ(model.text(), "abcd");
  model.backspace();
  model.backspace();
  EXPECT_EQ(model.text(), "cd");
  model.deleteChar();
  model.deleteChar();
  EXPECT_EQ(model.text(), "");
  // Brings back both forward deletions but none of the backspaces: changing the direction of
  // deletion begins a new undo step.
  model.undo();
  EXPECT_EQ(model.text(), "cd");
  model.undo();
  EXPECT_EQ(model.text(), "ab\r\ncd");
  EXPECT_EQ(model.cursor(), 4u);
}

TEST(TextModel, TypingReplacesSelectionAndUndoBringsItBack) {
  TextModel model;
  model.setText("one two three");
  model.select(4, 7);
  // select() takes the cursor first and the anchor second, so the cursor may stand at the front of
  // the selection.
  EXPECT_EQ(model.cursor(), 4u);
  EXPECT_EQ(model.selectedText(), "two");
  model.type('2');
  EXPECT_EQ(model.text(), "one 2 three");
  // Removing the selection and typing the character form one step, and undoing it restores the
  // selection along with the text.
  model.undo();
  EXPECT_EQ(model.text(), "one two three");
  EXPECT_EQ(model.selectedText(), "two");
}

TEST(TextModel, OverwriteReplacesUpToTheLineEndOnly) {
  TextModel model;
  model.setText("ab\r\ncd");
  model.toggleOverwrite();
  model.moveTo(1, false);
  model.type('X');
  // The X overwrote the b and the cursor now stands before CR LF, so the Y is inserted and the
  // line break survives.
  model.type('Y');
  EXPECT_EQ(model.text(), "aXY\r\ncd");
}

TEST(TextModel, NewLineInsertsCrLfWithOptionalIndent) {
  TextModel model;
  model.setText("  \tcode");
  model.textEnd(false);
  // Copies the leading blanks of the current line, here two spaces and a tab.
  model.newLine(true);
  EXPECT_EQ(model.text(), "  \tcode\r\n  \t");
  // Without indent only CR LF is added; the blanks already on the line above are kept.
  model.newLine(false);
  EXPECT_EQ(model.text(), "  \tcode\r\n  \t\r\n");
  EXPECT_EQ(model.cursorLine(), 2u);
}

TEST(TextModel, VerticalMovesKeepTheGoalColumnAcrossShortLinesAndTabs) {
  TextModel model;
  model.setText("abcdefghij\r\nab\r\n\t\tx\r\nabcdefghij");
  // Sets the goal column to 9, which the moves below must remember although two of the lines
  // cannot show it.
  model.moveTo(9, false);
  model.moveLines(1, false);
  EXPECT_EQ(model.cursor(), 14u);  // end of "ab"
  // The second tab spans columns 8 to 15, so the goal falls inside it and the cursor stops in
  // front of it, at column 8.
  model.moveLines(1, false);
  EXPECT_EQ(model.cursorColumn(), 8u);  // before the tab that covers column 9
  model.moveLines(1, false);
  EXPECT_EQ(model.cursorColumn(), 9u);
  model.moveLines(-10, true);
  EXPECT_EQ(model.cursor(), 9u);
  EXPECT_TRUE(model.hasSelection());
}

// Columns counted cell by cell from the line start, to check the model against.
std::size_t NaiveColumn(const std::string& text, std::size_t pos) {
  std::size_t p = pos;
  while (p > 0 && text[p - 1] != '\n') --p;
  std::size_t column = 0;
  // Anything but a tab counts as one column, a CR included. A tab goes on to the next multiple of
  // 8: from column 3 to 8, from 8 to 16.
  for (; p < pos; ++p) column = text[p] == '\t' ? (column / 8 + 1) * 8 : column + 1;
  return column;
}

// Typing on at the end of a long line, edits before the cursor and undo: every column the
// model gives equals the one counted afresh, and so does the position shown at a column.
TEST(TextModel, ColumnsStayRightWhileALongLineIsEditedAnywhere) {
  std::mt19937 random(7);
  TextModel model;
  std::string start(3000, 'x');
  // A tab every 97 bytes makes columns differ from byte offsets, so mixing up the two cannot pass
  // unnoticed.
  for (std::size_t i = 0; i < start.size(); i += 97) start[i] = '\t';
  model.setText(start + "\r\nshort\r\n");
  // The end of the first line, just before its CR.
  model.moveTo(3000, false);
  // CR and LF are typed singly too, so lines split and odd line ends arise along the way.
  const char pieces[] = {'a', '\t', 'b', '\r', '\n'};
  for (int step = 0; step < 4000; ++step) {
    // A column asked for just past the cursor before an edit there must not outlive it.
    model.columnOf(model.cursor() + random() % 4);
    // Out of 11: 5 type, 1 replaces the selection or inserts, 1 jumps, 1 backspaces, 1 undoes and
    // 2 move up or down.
    const unsigned choice = random() % 11;
    if (choice < 5) {
      model.type(pieces[random() % std::size(pieces)]);
    } else if (choice < 6) {
      model.replaceSelection("xy\tz");
    } else if (choice < 7) {
      model.moveTo(random() % (model.size() + 1), false);
    } else if (choice < 8) {
      model.backspace();
    } else if (choice < 9) {
      model.undo();
    } else {
      model.moveLines(random() % 2 ? 1 : -1, false);
    }
    const std::string text = model.text();
    ASSERT_EQ(model.cursorColumn(), NaiveColumn(text, model.cursor())) << step;
    // A probe anywhere in the text, its end included, catches a column remembered from before the
    // edit.
    const std::size_t probe = random() % (text.size() + 1);
    ASSERT_EQ(model.columnOf(probe), NaiveColumn(text, probe)) << step;
    const std::size_t line = model.cursorLine();
    const std::size_t column = random() % 3200;
    const std::size_t shown = model.positionAtColumn(line, column);
    // Together with the check below this pins the result down as the last position whose column
    // does not pass the one asked for. For a column inside a tab, that is the tab itself.
    ASSERT_LE(NaiveColumn(text, shown), column);
    // At the line's end the next position would be on another line, where columns start over.
    if (shown < model.buffer().lineEnd(line)) {
      ASSERT_GT(NaiveColumn(text, model.nextPosition(shown)), column);
    }
  }
}

TEST(TextModel, WordMovesSkipSpacesAndLineBreaks) {
  TextModel model;
  model.setText("mov  r1,r2\r\n  next");
  model.wordRight(false);
  EXPECT_EQ(model.cursor(), 5u);
  model.wordRight(false);
  // The comma separates words: from r1 at 5 the move skips it and lands on r2 at 8.
  EXPECT_EQ(model.cursor(), 8u);
  model.wordRight(false);
  // Crosses CR LF and the indent in one move and stops at "next".
  EXPECT_EQ(model.cursor(), 14u);
  model.wordLeft(false);
  // Going left crosses the line break in the same way, back to the start of r2.
  EXPECT_EQ(model.cursor(), 8u);
}

TEST(TextModel, EditsThatWouldPassTheLimitChangeNothing) {
  TextModel model;
  ASSERT_TRUE(model.setText(std::string(TextBuffer::MaxSize - 1, 'a')));
  EXPECT_TRUE(model.type('b'));
  EXPECT_FALSE(model.type('c'));
  // A line break needs two bytes, and the text is already full.
  EXPECT_FALSE(model.newLine(false));
  EXPECT_EQ(model.size(), TextBuffer::MaxSize);
  model.select(0, 10);
  // The limit is judged by the resulting size: 10 bytes replace 10, so this fits in a full text.
  EXPECT_TRUE(model.replaceSelection("0123456789"));
  EXPECT_FALSE(model.setText(std::string(TextBuffer::MaxSize + 1, 'a')));
  // A refused setText() is different from a refused edit: it leaves the model empty instead of
  // keeping the old text.
  EXPECT_EQ(model.size(), 0u);
}

TEST(TextModel, UndoDisabledKeepsNoHistory) {
  TextModel model;
  model.setUndoEnabled(false);
  model.type('a');
  EXPECT_FALSE(model.canUndo());
}

struct FindCase {
  const char* text;
  // May equal or exceed the text's length; the search then finds nothing.
  std::size_t from;
  const char* pattern;
  bool caseSensitive;
  bool wholeWords;
  // Counted from the start of the text, not from the place where the search begins; nullopt means
  // no match.
  std::optional<std::size_t> expected;
};

class FindTextCases : public testing::TestWithParam<FindCase> {};

TEST_P(FindTextCases, FindsFirstMatchingPlace) {
  const FindCase& c = GetParam();
  EXPECT_EQ(FindText(c.text, c.from, c.pattern, c.caseSensitive, c.wholeWords), c.expected);
}

// For whole words, underscores and digits count as part of a word, so neither "_label" nor
// "label2" matches, and "labels" is passed over for the "label" at 9. Without case sensitivity the
// umlaut bytes 8E and 84 are equal as well. An empty pattern never matches.
INSTANTIATE_TEST_SUITE_P(
    Options, FindTextCases,
    testing::Values(FindCase{"Label LABEL label", 0, "label", true, false, 12},
                    FindCase{"Label LABEL label", 0, "label", false, false, 0},
                    FindCase{"Label LABEL label", 1, "label", false, false, 6},
                    FindCase{"x labels label", 0, "label", false, true, 9},
                    FindCase{"_label label2", 0, "label", false, true, std::nullopt},
                    FindCase{"M\x8eRZ m\x84rz", 0, "m\x84rz", false, false, 0},  // MÄRZ märz
                    FindCase{"M\x8eRZ m\x84rz", 0, "m\x84rz", true, false, 5},
                    FindCase{"abc", 0, "", false, false, std::nullopt},
                    FindCase{"abc", 3, "c", true, false, std::nullopt},
                    FindCase{"abc", 7, "c", true, false, std::nullopt}));

}  // namespace
}  // namespace varnel::test
