// The view-less models of the dialog controls: history store, line editing, outline rows.
#include <gtest/gtest.h>

#include <string>

#include "platform/heap_budget.h"
#include "ui/controls/history_store.h"
#include "ui/controls/line_edit.h"
#include "ui/controls/list_cursor.h"
#include "ui/controls/outline_tree.h"
#include "ui/controls/scroll_range.h"

namespace varnel::test {
namespace {

// The first argument picks a separate list. Adding "a" again moves it from last place to first
// without growing the list, which leaves "c" and "b" behind it. A list that was never added to
// reports a count of zero, and an index past the end may be asked for.
TEST(HistoryStore, KeepsMostRecentFirstAndMovesDuplicatesToFront) {
  HistoryStore store;
  store.add(7, "a");
  store.add(7, "b");
  store.add(7, "c");
  store.add(7, "a");
  store.add(7, "");
  ASSERT_EQ(store.count(7), 3u);
  EXPECT_EQ(store.at(7, 0), "a");
  EXPECT_EQ(store.at(7, 1), "c");
  EXPECT_EQ(store.at(7, 2), "b");
  EXPECT_EQ(store.at(7, 3), "");
  EXPECT_EQ(store.count(8), 0u);
}

TEST(HistoryStore, DropsOldestEntryOfFullList) {
  HistoryStore store;
  // The loop runs once more than the capacity, so exactly one entry, "0", has to go. The newest
  // number is at index 0 and "1" is now the oldest.
  for (std::size_t i = 0; i <= HistoryStore::MaxEntries; ++i) store.add(1, std::to_string(i));
  ASSERT_EQ(store.count(1), HistoryStore::MaxEntries);
  EXPECT_EQ(store.at(1, 0), std::to_string(HistoryStore::MaxEntries));
  EXPECT_EQ(store.at(1, HistoryStore::MaxEntries - 1), "1");
}

// Compares differences in free heap, so the starting level does not matter. The texts counted are
// three characters long, which lets the cost of the first entry serve as the unit.
TEST(HistoryStore, ChargesEachEntryOnceWhileItIsKept) {
  const std::size_t before = HeapFree();
  {
    HistoryStore store;
    store.add(1, "abc");
    const std::size_t oneEntry = before - HeapFree();
    EXPECT_GT(oneEntry, 0u);
    store.add(1, "abc");
    EXPECT_EQ(before - HeapFree(), oneEntry);
    for (std::size_t i = 0; i < 2 * HistoryStore::MaxEntries; ++i) store.add(2, "abc");
    for (std::size_t i = 0; i < 2 * HistoryStore::MaxEntries; ++i)
      store.add(3, std::string(3, 'a' + i));
    // List 1 and list 2 hold one entry apiece, since repeats of "abc" are not charged again. List
    // 3 got different texts and is full, giving 1 + 1 + MaxEntries.
    EXPECT_EQ(before - HeapFree(), (2 + HistoryStore::MaxEntries) * oneEntry);
    store.clear();
    EXPECT_EQ(HeapFree(), before);
    // Left in place on purpose: the end of the block must give the charge back without a call to
    // clear.
    store.add(4, "kept until the store ends");
  }
  EXPECT_EQ(HeapFree(), before);
}

TEST(LineEdit, TypingStopsAtMaximumLength) {
  LineEdit edit(3);
  EXPECT_TRUE(edit.type('a'));
  EXPECT_TRUE(edit.type('b'));
  EXPECT_TRUE(edit.type('c'));
  EXPECT_FALSE(edit.type('d'));
  EXPECT_EQ(edit.text(), "abc");
  // Setting a text that is too long cuts it to the maximum instead of refusing it, and the cursor
  // goes to the end of what was kept.
  edit.setText("wxyz");
  EXPECT_EQ(edit.text(), "wxy");
  EXPECT_EQ(edit.cursor(), 3u);
}

// The bool argument tells a move whether to extend the selection. From cursor 1, two extending
// moves select positions 1 to 3, "el". The typed character takes their place and the cursor ends
// just after it, at 2.
TEST(LineEdit, TypingReplacesSelection) {
  LineEdit edit(10);
  edit.setText("hello");
  edit.home(false);
  edit.right(false);
  edit.right(true);
  edit.right(true);
  EXPECT_EQ(edit.selStart(), 1u);
  EXPECT_EQ(edit.selEnd(), 3u);
  edit.type('X');
  EXPECT_EQ(edit.text(), "hXlo");
  EXPECT_EQ(edit.cursor(), 2u);
  EXPECT_FALSE(edit.hasSelection());
}

// The limit has to be applied to the length left after the selection is removed. Checking the full
// length of 3 first would refuse the key.
TEST(LineEdit, FullTextStillAcceptsCharacterReplacingSelection) {
  LineEdit edit(3);
  edit.setText("abc");
  edit.selectAll();
  EXPECT_TRUE(edit.type('z'));
  EXPECT_EQ(edit.text(), "z");
}

// The anchor stays at 3 while the cursor goes to 4, back to 3 and on to 2. The start and end are
// reported in ascending order even though the cursor is now the lower one.
TEST(LineEdit, SelectionShrinksBackThroughAnchor) {
  LineEdit edit(10);
  edit.setText("abcdef");
  edit.moveTo(3, false);
  edit.right(true);
  edit.left(true);
  edit.left(true);
  EXPECT_EQ(edit.selStart(), 2u);
  EXPECT_EQ(edit.selEnd(), 3u);
  edit.end(false);
  EXPECT_FALSE(edit.hasSelection());
}

TEST(LineEdit, OverwriteReplacesButAppendsAtEnd) {
  LineEdit edit(4);
  edit.setText("abc");
  edit.home(false);
  edit.toggleOverwrite();
  edit.type('X');
  EXPECT_EQ(edit.text(), "Xbc");
  // At the end there is no character to replace, so overwrite mode adds one, still within the
  // maximum of 4.
  edit.end(false);
  edit.type('d');
  EXPECT_EQ(edit.text(), "Xbcd");
}

TEST(LineEdit, BackspaceAndDeleteAtEdgesAndOnSelection) {
  LineEdit edit(10);
  edit.setText("abc");
  edit.deleteChar();  // at end: nothing
  edit.home(false);
  edit.backspace();  // at start: nothing
  EXPECT_EQ(edit.text(), "abc");
  edit.deleteChar();
  EXPECT_EQ(edit.text(), "bc");
  edit.end(false);
  edit.backspace();
  EXPECT_EQ(edit.text(), "b");
  edit.setText("abcdef");
  edit.moveTo(1, false);
  edit.moveTo(4, true);
  // With "bcd" selected, backspace removes just the selection and not the character before it as
  // well. The cursor lands where the selection began.
  edit.backspace();
  EXPECT_EQ(edit.text(), "aef");
  EXPECT_EQ(edit.cursor(), 1u);
}

TEST(LineEdit, WordMovesSkipBlanks) {
  struct Case {
    std::size_t from;
    bool rightward;
    std::size_t to;
  };
  //                    0123456789012345
  const std::string text = "one  two three";
  // Moving right goes to the start of the next word, across both blanks after "one", or to the end
  // at 14. Moving left from inside a word goes to that word's start, so 7 leads to 5. At 0 it
  // stays put.
  for (Case c : {Case{0, true, 5}, Case{5, true, 9}, Case{9, true, 14}, Case{14, false, 9},
                 Case{7, false, 5}, Case{5, false, 0}, Case{0, false, 0}}) {
    LineEdit edit(40);
    edit.setText(text);
    edit.moveTo(c.from, false);
    c.rightward ? edit.wordRight(false) : edit.wordLeft(false);
    EXPECT_EQ(edit.cursor(), c.to) << "from " << c.from;
  }
}

TEST(LineEdit, ScrollKeepsCursorVisibleAndFillsWidth) {
  LineEdit edit(50);
  edit.setText("abcdefghijklmnopqrst");  // 20 characters, cursor at 20
  edit.scrollToCursor(8);
  // The cursor needs a column of its own after the last character, so the first column is 20 + 1 -
  // 8 = 13.
  EXPECT_EQ(edit.firstVisible(), 13u);  // columns 13..20 with the cursor on the last
  edit.home(false);
  edit.scrollToCursor(8);
  EXPECT_EQ(edit.firstVisible(), 0u);
  edit.end(false);
  edit.scrollToCursor(8);
  // Leaves the cursor at 5, left of the old first column 13. Scrolling just far enough to show the
  // cursor would leave the five characters hidden to its left.
  for (int i = 0; i < 15; ++i) edit.backspace();
  edit.scrollToCursor(8);
  EXPECT_EQ(edit.firstVisible(), 0u);  // five characters now fit without scrolling
}

// With one column the list scrolls no further than needed. Item 5 in four rows gives top 5 - 3 =
// 2; item 3 is already visible, so the top stays; item 1 becomes the top itself. Positions out of
// range are clamped to 0 and 9.
TEST(ListCursor, OneColumnScrollsByItem) {
  ListCursor list;
  list.setLayout(4, 1);
  list.setRange(10);
  list.focus(5);
  EXPECT_EQ(list.top(), 2);
  list.focus(3);
  EXPECT_EQ(list.top(), 2);
  list.focus(1);
  EXPECT_EQ(list.top(), 1);
  list.focus(99);
  EXPECT_EQ(list.focused(), 9);
  EXPECT_EQ(list.top(), 6);
  list.focus(-3);
  EXPECT_EQ(list.focused(), 0);
}

TEST(ListCursor, SeveralColumnsScrollByWholeColumn) {
  ListCursor list;
  list.setLayout(3, 2);  // six cells
  list.setRange(10);
  // Six cells show items 0 to 5. Scrolling by one item would give top 1, but the top moves a whole
  // column of three. itemAt takes the column first, then the row.
  list.focus(6);
  EXPECT_EQ(list.top(), 3);
  EXPECT_EQ(list.itemAt(0, 0), 3);
  EXPECT_EQ(list.itemAt(1, 0), 6);
  list.focus(9);  // the last page is filled from the end: 4-6 and 7-9
  EXPECT_EQ(list.top(), 4);
  EXPECT_EQ(list.itemAt(0, 0), 4);
  EXPECT_EQ(list.itemAt(1, 2), 9);
  // The last page's top, 4, is not a multiple of the column height. Going back above it returns to
  // column starts, 3 and then 0.
  list.focus(3);
  EXPECT_EQ(list.top(), 3);
  list.focus(2);
  EXPECT_EQ(list.top(), 0);
  list.setTop(100);
  EXPECT_EQ(list.top(), 4);
  // A top inside a column is rounded down to the column's start, while one past the end is held at
  // the last page, 10 - 6 = 4.
  list.setTop(2);
  EXPECT_EQ(list.top(), 0);
}

TEST(ListCursor, ShrinkingRangeKeepsFocusInside) {
  ListCursor list;
  list.setLayout(4, 1);
  list.setRange(10);
  list.focus(9);
  // The focus moves to the new last item, and the top returns to 0 because three items fit in four
  // rows. With a range of 0 the focus still reads 0, so itemAt's -1 is what tells that there is no
  // item.
  list.setRange(3);
  EXPECT_EQ(list.focused(), 2);
  EXPECT_EQ(list.top(), 0);
  list.setRange(0);
  EXPECT_EQ(list.focused(), 0);
  EXPECT_EQ(list.itemAt(0, 0), -1);
}

// Eleven cells make ten steps, so 50 of 100 is cell 5, and cell 5 maps back to 50. Cells outside
// the track, as a drag can produce, are clamped to the ends of the range.
TEST(ScrollRange, ThumbAndValueMapBothWays) {
  ScrollRange range;
  range.set(50, 0, 100, 10, 1);
  EXPECT_EQ(range.thumbAt(11), 5);
  EXPECT_EQ(range.valueAt(5, 11), 50);
  EXPECT_EQ(range.valueAt(0, 11), 0);
  EXPECT_EQ(range.valueAt(10, 11), 100);
  EXPECT_EQ(range.valueAt(-4, 11), 0);
  EXPECT_EQ(range.valueAt(40, 11), 100);
  range.set(100, 0, 100, 10, 1);
  EXPECT_EQ(range.thumbAt(11), 10);
}

// A maximum below the minimum is raised to it, here to 5, and the value follows. The range is then
// zero wide, and tracks of one or no cells have no steps, so the mappings must answer without
// dividing by zero.
TEST(ScrollRange, DegenerateRangesAndTracks) {
  ScrollRange range;
  range.set(7, 5, 2, 1, 1);  // max below min
  EXPECT_EQ(range.max, 5);
  EXPECT_EQ(range.value, 5);
  EXPECT_EQ(range.thumbAt(10), 0);
  range.set(3, 0, 30000, 1, 1);
  EXPECT_EQ(range.thumbAt(1), 0);
  EXPECT_EQ(range.thumbAt(0), 0);
  EXPECT_EQ(range.valueAt(0, 0), 0);
  // The maximum minus the minimum is 4,000,000,000, more than a 32-bit int can hold, so the
  // mapping needs a wider type. Five cells put the maximum in cell 4.
  range.set(2000000000, -2000000000, 2000000000, 1, 1);
  EXPECT_EQ(range.thumbAt(5), 4);
  EXPECT_EQ(range.valueAt(4, 5), 2000000000);
}

// Joins the lines and the text of the visible rows, so that one comparison checks both the drawing
// and the order.
std::vector<std::string> Graphs(const std::vector<std::unique_ptr<OutlineNode>>& roots) {
  std::vector<std::string> out;
  for (const OutlineRow& row : VisibleRows(roots)) out.push_back(row.graph + row.node->text);
  return out;
}

TEST(OutlineTree, DrawsTreeLinesAndHidesCollapsedChildren) {
  std::vector<std::unique_ptr<OutlineNode>> roots;
  roots.push_back(std::make_unique<OutlineNode>("root"));
  OutlineNode* a = roots[0]->addChild("a");
  a->addChild("a1");
  roots[0]->addChild("b")->addChild("b1");
  // The texts "a" and "b" stand in literals of their own because a hex escape takes in every hex
  // digit that follows, so the letter would become part of the escape. The line beside "a1" goes
  // on down to "b"; below "b", the last child, there are blanks instead.
  EXPECT_EQ(Graphs(roots), (std::vector<std::string>{
                               "\xC0\xC4\xC2root",
                               "  \xC3\xC4\xC2"
                               "a",
                               "  \xB3 \xC0\xC4\xC4"
                               "a1",
                               "  \xC0\xC4\xC2"
                               "b",
                               "    \xC0\xC4\xC4"
                               "b1",
                           }));
  // Collapsing "a" drops "a1" and turns the mark into a plus. "b" moves up to row 2 and keeps
  // level 1, counted from 0 at the top.
  a->expanded = false;
  auto rows = VisibleRows(roots);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1].graph, "  \xC3\xC4+");
  EXPECT_EQ(rows[2].node->text, "b");
  EXPECT_EQ(rows[2].level, 1);
}

// The path includes both ends, so a top-level node's path is just itself. A node outside the tree
// and a null pointer both give an empty path.
TEST(OutlineTree, PathToRunsFromTopLevelNodeAndNodesMayCarryMore) {
  struct DirectoryNode : OutlineNode {
    DirectoryNode(std::string name, std::string path)
        : OutlineNode(std::move(name)), path(std::move(path)) {}
    std::string path;
  };
  std::vector<std::unique_ptr<OutlineNode>> roots;
  roots.push_back(std::make_unique<OutlineNode>("a"));
  roots.push_back(std::make_unique<OutlineNode>("b"));
  // The tree owns this node through a pointer to its base, so OutlineNode needs a virtual
  // destructor. The cast at the end is valid because c was created as a DirectoryNode.
  roots[1]->children.push_back(std::make_unique<DirectoryNode>("c", "/b/c"));
  OutlineNode* c = roots[1]->children[0].get();
  OutlineNode* d = c->addChild("d");
  EXPECT_EQ(PathTo(roots, d), (std::vector<OutlineNode*>{roots[1].get(), c, d}));
  EXPECT_EQ(PathTo(roots, roots[0].get()), (std::vector<OutlineNode*>{roots[0].get()}));
  OutlineNode stranger("x");
  EXPECT_TRUE(PathTo(roots, &stranger).empty());
  EXPECT_TRUE(PathTo(roots, nullptr).empty());
  EXPECT_EQ(static_cast<DirectoryNode*>(c)->path, "/b/c");
}

}  // namespace
}  // namespace varnel::test
