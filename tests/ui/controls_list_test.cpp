// Scroll bars, list boxes and outlines.
#include <gtest/gtest.h>

#include "tests/ui/controls_fixture.h"
#include "ui/controls/list_box.h"
#include "ui/controls/outline.h"
#include "ui/controls/scroll_bar.h"

namespace varnel::test {
namespace {

// Builds item0 to item(n-1), so an item's text carries its own index and a drawn row shows which
// item landed there. Zero gives an empty list.
std::vector<std::string> Names(int n) {
  std::vector<std::string> names;
  for (int i = 0; i < n; ++i) names.push_back("item" + std::to_string(i));
  return names;
}

class ScrollBarTest : public ControlsTest {
 protected:
  // Reads downwards by asking bytes for a single cell per row, because bytes returns a horizontal
  // run.
  std::string column(int x, int y, int n) const {
    std::string out;
    for (int i = 0; i < n; ++i) out += bytes(x, y + i, 1);
    return out;
  }
  BroadcastSpy* spy = add(std::make_unique<BroadcastSpy>());
  ScrollBar* bar = add(std::make_unique<ScrollBar>(Rect(2, 2, 3, 14)));  // track of 10 cells
};

TEST_F(ScrollBarTest, DrawsArrowsTrackAndThumb) {
  // The value equals the maximum, so the thumb sits in the last of the ten track cells, just above
  // the down arrow. The bar is 12 cells tall: two arrows and the track.
  bar->setParams(90, 0, 90, 20, 1);
  h.settle();
  EXPECT_EQ(column(2, 2, 12), "\x1E\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xFE\x1F");
  // Wider than it is tall, this bar draws itself horizontally, with left and right arrows around a
  // track of four cells.
  auto* across = add(std::make_unique<ScrollBar>(Rect(5, 2, 11, 3)));
  across->setParams(0, 0, 10, 3, 1);
  h.settle();
  EXPECT_EQ(bytes(5, 2, 6), "\x11\xFE\xB1\xB1\xB1\x10");
  EXPECT_EQ(attribute(6, 2), color(DialogColor::ScrollBarControls));
  EXPECT_EQ(attribute(7, 2), color(DialogColor::ScrollBarPage));
}

TEST_F(ScrollBarTest, ClicksStepAndEveryChangeIsBroadcast) {
  bar->setParams(0, 0, 90, 20, 1);
  struct Case {
    int y;
    int value;
  };
  // Rows 2 and 13 are the arrows and step by 1. Row 11 lies below the thumb and adds a page of 20,
  // taking 1 to 21. Row 3 then lies above the thumb, which has moved to row 5, and takes the page
  // off again.
  for (Case c :
       {Case{13, 1}, Case{13, 2}, Case{2, 1}, Case{11, 21}, Case{3, 1}, Case{2, 0}, Case{2, 0}}) {
    click(2, c.y);
    EXPECT_EQ(bar->value(), c.value) << "click at " << c.y;
  }
  // The last click finds the value already at 0. It counts as a click but changes nothing, hence
  // seven clicks and six changes.
  EXPECT_EQ(spy->count(CmdScrollBarChanged), 6);
  EXPECT_EQ(spy->count(CmdScrollBarClicked), 7);
}

TEST_F(ScrollBarTest, ThumbFollowsDragAndWheelSteps) {
  bar->setParams(0, 0, 90, 20, 1);
  mouse(Ev::MouseDown, 2, 3);
  // Row 8 is track cell 5 of 0 to 9, so the value is 5 * 90 / 9 = 50.
  mouse(Ev::MouseMove, 2, 8);
  EXPECT_EQ(bar->value(), 50);
  // The pointer leaves the bar both sideways and downwards. The drag must go on following it, with
  // the value held at the maximum.
  mouse(Ev::MouseMove, 5, 30);
  mouse(Ev::MouseUp, 5, 30);
  EXPECT_EQ(bar->value(), 90);
  EXPECT_EQ(bytes(2, 12, 1), "\xFE");
  const Point p = screenAt(2, 5);
  // A notch of -1 takes off one arrow step, from 90 to 89, although the pointer is over the track
  // and not on the thumb.
  h.wheel(p.x, p.y, -1);
  EXPECT_EQ(bar->value(), 89);
}

class ListBoxTest : public ControlsTest {
 protected:
  // The bar must be declared before the list, whose initializer takes its pointer. The list is 21
  // cells wide and 4 high in two columns, so it shows eight items, filled column by column.
  ScrollBar* bar = add(std::make_unique<ScrollBar>(Rect(2, 6, 23, 7)));
  ListBox* list = add(std::make_unique<ListBox>(Rect(2, 2, 23, 6), 2, bar));
  BroadcastSpy* spy = add(std::make_unique<BroadcastSpy>());
};

TEST_F(ListBoxTest, DrawsColumnsWithDividerAndFocusedItem) {
  list->newList(Names(10));
  h.settle();
  EXPECT_EQ(bytes(2, 2, 21), " item0   \xB3 item4     ");
  EXPECT_EQ(bytes(2, 5, 21), " item3   \xB3 item7     ");
  EXPECT_EQ(attribute(3, 2), color(DialogColor::ListFocused));
  EXPECT_EQ(attribute(14, 2), color(DialogColor::ListNormal));
  EXPECT_EQ(attribute(11, 2), color(DialogColor::ListDivider));
  // This second list is there just to take the focus away. It also shows that a list can be built
  // without a scroll bar.
  focus(add(std::make_unique<ListBox>(Rect(2, 10, 12, 12), 1, nullptr)));
  EXPECT_EQ(attribute(3, 2), color(DialogColor::ListSelected)) << "focus elsewhere";
}

// Left and Right move by the column height: 1 to 5 to 9 with four rows. Ten items in eight cells
// put the last page at top 10 - 8 = 2. Going left from 5 to 1 passes above that top, and the list
// scrolls back to the column start, 0.
TEST_F(ListBoxTest, KeysMoveFocusByItemColumnAndPageAndScrollBarFollows) {
  list->newList(Names(10));
  struct Case {
    KeyCode key;
    int focused;
    int top;
  };
  // The last page shows the last eight items (2-5 and 6-9), never a half-empty column.
  for (Case c : {Case{Key::Down, 1, 0}, Case{Key::Right, 5, 0}, Case{Key::Right, 9, 2},
                 Case{Key::Up, 8, 2}, Case{Key::Home, 0, 0}, Case{Key::PageDown, 8, 2},
                 Case{Key::End, 9, 2}, Case{Key::Left, 5, 2}, Case{Key::Left, 1, 0}}) {
    h.key(c.key);
    EXPECT_EQ(list->focusedItem(), c.focused);
    EXPECT_EQ(list->topItem(), c.top);
    EXPECT_EQ(bar->value(), c.focused);
  }
  // All nine keys change the focused item, so there are nine broadcasts. Filling the list adds
  // none of its own.
  EXPECT_EQ(spy->count(CmdListFocusChanged), 9);
  EXPECT_EQ(bytes(2, 2, 21), " item0   \xB3 item4     ");
  h.key(Key::End);
  EXPECT_EQ(bytes(2, 2, 21), " item2   \xB3 item6     ");
  EXPECT_EQ(bytes(2, 5, 21), " item5   \xB3 item9     ");
}

TEST_F(ListBoxTest, ScrollBarMovesFocus) {
  list->newList(Names(10));
  // The bar covers columns 2 to 22, so this hits its last cell. The arrow step equals the list
  // height, which takes the focus from item 0 to item 4.
  click(22, 6);  // right arrow: one column on
  EXPECT_EQ(list->focusedItem(), 4);
  h.key(Key::Down);
  EXPECT_EQ(list->focusedItem(), 5) << "the click gave the list the focus";
}

TEST_F(ListBoxTest, EnterAndDoubleClickSelectItem) {
  list->newList(Names(10));
  h.key(Key::Enter);
  // Second column, second row: 4 + 1 = item 5. A single click moves the focus but does not select,
  // so the count stays at the one from Enter.
  click(15, 3);
  EXPECT_EQ(list->focusedItem(), 5);
  EXPECT_EQ(spy->count(CmdListItemSelected), 1);
  doubleClick(15, 3);
  EXPECT_EQ(spy->count(CmdListItemSelected), 2);
  EXPECT_EQ(spy->seen.back().second, list);
}

TEST_F(ListBoxTest, DragMovesFocusAndScrollsPastTheEdge) {
  list->newList(Names(20));
  mouse(Ev::MouseDown, 4, 2);
  // Third row of the second column: 4 + 2 = item 6, reached with the button still down.
  mouse(Ev::MouseMove, 15, 4);
  EXPECT_EQ(list->focusedItem(), 6);
  mouse(Ev::MouseMove, 15, 8);  // below the list
  mouse(Ev::MouseUp, 15, 8);
  // The pointer is six rows below the top of the list, but the focus goes just one past the
  // column's last item, from 7 to 8, not to 4 + 6 = 10. Showing item 8 scrolls by a whole column,
  // to top 4.
  EXPECT_EQ(list->focusedItem(), 8);
  EXPECT_EQ(list->topItem(), 4);
}

TEST_F(ListBoxTest, WheelScrollsWithoutMovingTheFocus) {
  list->newList(Names(20));
  h.wheel(4, 3, 1);  // in columns: a whole column a notch
  EXPECT_EQ(list->topItem(), 4);
  EXPECT_EQ(bytes(2, 2, 21), " item4   \xB3 item8     ");
  auto* single = add(std::make_unique<ListBox>(Rect(2, 10, 12, 14), 1, nullptr));
  single->newList(Names(20));
  focus(single);
  h.key(Key::Down);
  // With one column a notch scrolls three items, where the two-column list above moved by its
  // height of four.
  h.wheel(4, 11, 1);
  EXPECT_EQ(single->topItem(), 3);
  EXPECT_EQ(bytes(2, 10, 6), " item3");
  // Nine notches would lead to 3 + 27 = 30. The top is held at 20 - 4 = 16, which keeps the four
  // rows filled.
  h.wheel(4, 11, 9);
  EXPECT_EQ(single->topItem(), 16) << "stops at the last page";
  h.wheel(4, 11, -9);
  EXPECT_EQ(single->topItem(), 0);
  EXPECT_EQ(list->focusedItem(), 0);
  EXPECT_EQ(single->focusedItem(), 1);
  EXPECT_EQ(spy->count(CmdListFocusChanged), 1) << "only the key moved a focus";
}

// With no items the focused index still reads 0, so that value alone does not prove that there is
// an item. The bar's maximum is also held at 0 instead of falling to -1.
TEST_F(ListBoxTest, EmptyListIgnoresKeysAndClicks) {
  list->newList({});
  h.key(Key::Enter);
  h.key(Key::Down);
  doubleClick(5, 2);
  EXPECT_EQ(spy->count(CmdListItemSelected), 0);
  EXPECT_EQ(list->focusedItem(), 0);
  EXPECT_EQ(bar->maxValue(), 0);
}

TEST_F(ListBoxTest, TheBoxKeepsItsOwnCopyOfTheListAndGivesBackTheFocus) {
  std::vector<std::string> items = Names(6);
  list->newList(items);
  list->focusItem(4);
  // Emptying the caller's vector must not reach into the list, which would otherwise hold a focus
  // on items that are gone.
  items.clear();
  EXPECT_EQ(list->items(), Names(6));
  EXPECT_EQ(list->focusedItem(), 4);
  h.key(Key::Up);
  EXPECT_EQ(list->focusedItem(), 3);
  list->focusItem(1);
  EXPECT_EQ(list->items().size(), 6u);
  EXPECT_EQ(list->focusedItem(), 1);
}

class OutlineTest : public ControlsTest {
 protected:
  // The member initializers have run before this body, so setting home and user here is not undone
  // by their nullptr defaults. The nodes are owned through unique_ptr, so moving the roots leaves
  // their addresses, and these two pointers, valid.
  OutlineTest() {
    std::vector<std::unique_ptr<OutlineNode>> roots;
    roots.push_back(std::make_unique<OutlineNode>("/"));
    home = roots[0]->addChild("home");
    user = home->addChild("user");
    roots[0]->addChild("tmp");
    outline->setRoots(std::move(roots));
    h.settle();
  }
  std::vector<std::string> rows(int n) const {
    std::vector<std::string> out;
    for (int y = 0; y < n; ++y) out.push_back(bytes(2, 2 + y, 12));
    return out;
  }

  // Declared before the outline because the outline's initializer takes the pointer.
  ScrollBar* bar = add(std::make_unique<ScrollBar>(Rect(14, 2, 15, 8)));
  Outline* outline = add(std::make_unique<Outline>(Rect(2, 2, 14, 8), bar));
  BroadcastSpy* spy = add(std::make_unique<BroadcastSpy>());
  OutlineNode* home = nullptr;
  OutlineNode* user = nullptr;
};

// The third graph character is the mark: a branch going down for an expanded node, a plain line
// for a leaf. The vertical line beside "user" is there because "home" has a later sibling, "tmp".
TEST_F(OutlineTest, DrawsTreeLines) {
  EXPECT_EQ(rows(5), (std::vector<std::string>{
                         " \xC0\xC4\xC2/       ",
                         "   \xC3\xC4\xC2home  ",
                         "   \xB3 \xC0\xC4\xC4user",
                         "   \xC0\xC4\xC4tmp   ",
                         "            ",
                     }));
}

// Right and Left depend on the node's state. Right expands a collapsed node and enters an expanded
// one; Left collapses an expanded node and climbs from a leaf.
TEST_F(OutlineTest, KeysCollapseExpandAndClimb) {
  h.key(Key::Down);  // home
  h.key('-');
  EXPECT_EQ(bytes(2, 3, 12), "   \xC3\xC4+home  ");
  EXPECT_EQ(bytes(5, 4, 7), "\xC0\xC4\xC4tmp ");
  EXPECT_EQ(outline->range(), 3);
  h.key(Key::Right);
  EXPECT_TRUE(home->expanded);
  h.key(Key::Right);  // into the first child
  EXPECT_EQ(outline->focusedNode(), user);
  h.key(Key::Left);  // a leaf: to its parent
  EXPECT_EQ(outline->focusedNode(), home);
  h.key(Key::Left);
  EXPECT_FALSE(home->expanded);
  EXPECT_EQ(outline->focusedNode(), home);
  h.key(Key::Up);
  // Works from the root and opens "home" below it, while the focus stays on the root.
  h.key('*');
  EXPECT_TRUE(home->expanded);
  EXPECT_EQ(outline->focusedNode()->text, "/");
}

TEST_F(OutlineTest, ClickOnMarkTogglesAndFocusNodeExpandsAncestors) {
  click(7, 3);  // the mark of "home"
  EXPECT_FALSE(home->expanded);
  EXPECT_EQ(outline->focusedNode(), home);
  click(5, 2);  // the mark of "/"
  EXPECT_EQ(outline->range(), 1);
  // Both "home" and "/" are collapsed by now, so reaching "user" must open two levels. That gives
  // four rows, with "user" at row 2, the value the bar shows.
  EXPECT_TRUE(outline->focusNode(user));
  EXPECT_EQ(outline->focusedNode(), user);
  EXPECT_EQ(outline->range(), 4);
  EXPECT_EQ(bar->value(), 2);
  OutlineNode stranger("x");
  EXPECT_FALSE(outline->focusNode(&stranger));
}

// The focus has to follow the tree, not the row number: keeping row 2 would leave it on "tmp",
// which is unrelated to "user".
TEST_F(OutlineTest, CollapsingAnAncestorMovesFocusUpToIt) {
  ASSERT_TRUE(outline->focusNode(user));
  outline->setExpanded(home, false);  // "tmp" moves up into the row "user" had
  EXPECT_EQ(outline->focusedNode(), home);
}

TEST_F(OutlineTest, EnterSelectsFocusedNode) {
  // End goes to the last visible row, which is "tmp" while the tree is open.
  h.key(Key::End);
  h.key(Key::Enter);
  EXPECT_EQ(outline->focusedNode()->text, "tmp");
  EXPECT_EQ(spy->count(CmdListItemSelected), 1);
}

}  // namespace
}  // namespace varnel::test
