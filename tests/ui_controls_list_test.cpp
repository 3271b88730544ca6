// Scroll bars, list boxes and outlines.
#include <gtest/gtest.h>

#include "tests/ui_controls_host.h"
#include "ui/list_box.h"
#include "ui/outline.h"
#include "ui/scroll_bar.h"

namespace varnel {
namespace {

std::vector<std::string> Names(int n) {
  std::vector<std::string> names;
  for (int i = 0; i < n; ++i) names.push_back("item" + std::to_string(i));
  return names;
}

TEST(ScrollBar, DrawsArrowsTrackAndThumb) {
  ControlHost host(20, 10);
  auto* bar = host.insert(std::make_unique<ScrollBar>(Rect(0, 0, 1, 7)));
  // The arguments are value, minimum, maximum, page step and arrow step. At the maximum the thumb
  // is in the last of the five track cells, just before the arrow.
  bar->setParams(10, 0, 10, 3, 1);
  std::string column;
  for (int y = 0; y < 7; ++y) column += host.row(y, 0, 1);
  EXPECT_EQ(column, "\x1E\xB1\xB1\xB1\xB1\xFE\x1F");
  auto* across = host.insert(std::make_unique<ScrollBar>(Rect(2, 0, 8, 1)));
  across->setParams(0, 0, 10, 3, 1);
  EXPECT_EQ(host.row(0, 2, 6), "\x11\xFE\xB1\xB1\xB1\x10");
  // Column 3 is the thumb, which shares the arrows' colour; column 4 is bare track.
  EXPECT_EQ(host.attr(3, 0), WindowColor::ScrollBarControls);
  EXPECT_EQ(host.attr(4, 0), WindowColor::ScrollBarPage);
}

TEST(ScrollBar, ClicksStepAndEveryChangeIsBroadcast) {
  ControlHost host(20, 12);
  auto* spy = host.insert(std::make_unique<BroadcastSpy>());
  auto* bar = host.insert(std::make_unique<ScrollBar>(Rect(0, 0, 1, 12)));  // track of 10 cells
  bar->setParams(0, 0, 90, 20, 1);
  struct Case {
    int y;
    int value;
  };
  // Rows 11 and 0 are the arrows and step by 1. Row 9 is below the thumb and pages 1 up to 21; row
  // 1 is then above it and pages back to 1.
  for (Case c :
       {Case{11, 1}, Case{11, 2}, Case{0, 1}, Case{9, 21}, Case{1, 1}, Case{0, 0}, Case{0, 0}}) {
    host.click(0, c.y);
    EXPECT_EQ(bar->value(), c.value) << "click at " << c.y;
  }
  // Seven clicks make six changes, because the last one finds the value already at its minimum.
  // The click itself is still broadcast.
  EXPECT_EQ(spy->count(CmdScrollBarChanged), 6);
  EXPECT_EQ(spy->count(CmdScrollBarClicked), 7);
}

TEST(ScrollBar, ThumbFollowsDrag) {
  ControlHost host(20, 12);
  auto* bar = host.insert(std::make_unique<ScrollBar>(Rect(0, 0, 1, 12)));
  bar->setParams(0, 0, 90, 20, 1);
  // The press takes hold of the thumb in row 1. The last move is outside the bar in both
  // directions, yet the drag goes on and the value stops at the maximum, with the thumb in row 10,
  // the last track cell.
  host.feed({Event::mouseEvent(Ev::MouseDown, {0, 1}), Event::mouseEvent(Ev::MouseMove, {0, 6}),
             Event::mouseEvent(Ev::MouseMove, {3, 30}), Event::mouseEvent(Ev::MouseUp, {3, 30})});
  EXPECT_EQ(bar->value(), 90);
  EXPECT_EQ(host.row(10, 0, 1), "\xFE");
}

class ListBoxTest : public ::testing::Test {
 protected:
  // Members are initialised in the order they are declared: the host must come first, and the bar
  // before the list that is given it.
  ControlHost host{40, 10};
  ScrollBar* bar = host.insert(std::make_unique<ScrollBar>(Rect(0, 4, 21, 5)));
  ListBox* list = host.insert(std::make_unique<ListBox>(Rect(0, 0, 21, 4), 2, bar));
  BroadcastSpy* spy = host.insert(std::make_unique<BroadcastSpy>());
};

TEST_F(ListBoxTest, DrawsColumnsWithDividerAndFocusedItem) {
  list->newList(Names(10));
  // Items run down each column before the next begins, so with four rows item4 heads the second
  // column. The divider is in column 9; item8 and item9 are out of view.
  EXPECT_EQ(host.row(0, 0, 21), " item0   \xB3 item4     ");
  EXPECT_EQ(host.row(3, 0, 21), " item3   \xB3 item7     ");
  EXPECT_EQ(host.attr(1, 0), DialogColor::ListFocused);
  EXPECT_EQ(host.attr(12, 0), DialogColor::ListNormal);
  EXPECT_EQ(host.attr(9, 0), DialogColor::ListDivider);
  // Another list takes the focus, and the current item changes from the focused to the selected
  // colour.
  host.insert(std::make_unique<ListBox>(Rect(0, 6, 10, 8), 1, nullptr))->select();
  EXPECT_EQ(host.attr(1, 0), DialogColor::ListSelected) << "focus elsewhere";
}

TEST_F(ListBoxTest, KeysMoveFocusByItemColumnAndPageAndScrollBarFollows) {
  list->newList(Names(10));
  struct Case {
    KeyCode key;
    int focused;
    int top;
  };
  // Left and Right move by a column of four, PageDown by the eight visible items. The list scrolls
  // by whole columns: moving from 5 to 9 passes the last visible item, 7, so the top becomes 4,
  // and it returns to 0 only when item 1 is needed.
  for (Case c : {Case{Key::Down, 1, 0}, Case{Key::Right, 5, 0}, Case{Key::Right, 9, 4},
                 Case{Key::Up, 8, 4}, Case{Key::Home, 0, 0}, Case{Key::PageDown, 8, 4},
                 Case{Key::End, 9, 4}, Case{Key::Left, 5, 4}, Case{Key::Left, 1, 0}}) {
    host.key(c.key);
    EXPECT_EQ(list->focusedItem(), c.focused);
    EXPECT_EQ(list->topItem(), c.top);
    EXPECT_EQ(bar->value(), c.focused);
  }
  // Nine keys give nine moves; filling the list added no broadcast of its own.
  EXPECT_EQ(spy->count(CmdListFocusChanged), 9);
}

TEST_F(ListBoxTest, ScrollBarMovesFocus) {
  list->newList(Names(10));
  // The bar's arrow step is the height of the list, so the value goes from 0 to 4 and the list
  // follows it.
  host.click(20, 4);  // right arrow: one column on
  EXPECT_EQ(list->focusedItem(), 4);
  host.key(Key::Down);
  EXPECT_EQ(list->focusedItem(), 5) << "the click gave the list the focus";
}

TEST_F(ListBoxTest, EnterAndDoubleClickSelectItem) {
  list->newList(Names(10));
  host.key(Key::Enter);
  // Column 13 is in the second column of items, so row 1 is item 4 + 1. A single click only moves
  // the focus; the one selection counted below came from Enter.
  host.click(13, 1);
  EXPECT_EQ(list->focusedItem(), 5);
  EXPECT_EQ(spy->count(CmdListItemSelected), 1);
  host.click(13, 1, true);
  EXPECT_EQ(spy->count(CmdListItemSelected), 2);
  EXPECT_EQ(spy->seen.back().second, list);
}

TEST_F(ListBoxTest, EmptyListIgnoresKeysAndClicks) {
  list->newList({});
  host.key(Key::Enter);
  host.key(Key::Down);
  host.click(3, 0, true);
  EXPECT_EQ(spy->count(CmdListItemSelected), 0);
  // The focus is 0 although there is no item 0, so the index alone does not show that an item
  // exists.
  EXPECT_EQ(list->focusedItem(), 0);
  EXPECT_EQ(bar->maxValue(), 0);
}

TEST_F(ListBoxTest, DataRecordCopiesTheListAndFocus) {
  const std::vector<std::string> items = Names(6);
  ListBoxRecord in{&items, 4};
  ASSERT_EQ(list->dataSize(), sizeof in);
  list->setData(&in);
  EXPECT_EQ(list->items(), items);
  EXPECT_EQ(list->focusedItem(), 4);
  host.key(Key::Up);
  ListBoxRecord out{nullptr, 0};
  list->getData(&out);
  // The record hands out a pointer to the list's own vector, not to the one passed in: setData()
  // made a copy. The pointer is borrowed and the caller must not free it.
  EXPECT_EQ(out.items, &list->items());
  EXPECT_EQ(out.focused, 3);
  // A null items pointer keeps the present list and only moves the focus.
  ListBoxRecord keep{nullptr, 1};
  list->setData(&keep);
  EXPECT_EQ(list->items().size(), 6u);
  EXPECT_EQ(list->focusedItem(), 1);
}

class OutlineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::unique_ptr<OutlineNode>> roots;
    roots.push_back(std::make_unique<OutlineNode>("/"));
    // The outline takes over the roots below, but moving the unique_ptrs does not move the nodes,
    // so these pointers stay valid.
    home = roots[0]->addChild("home");
    user = home->addChild("user");
    roots[0]->addChild("tmp");
    outline->setRoots(std::move(roots));
  }
  std::vector<std::string> rows(int n) const {
    std::vector<std::string> out;
    for (int y = 0; y < n; ++y) out.push_back(host.row(y, 0, 12));
    return out;
  }

  ControlHost host{30, 10};
  ScrollBar* bar = host.insert(std::make_unique<ScrollBar>(Rect(12, 0, 13, 6)));
  Outline* outline = host.insert(std::make_unique<Outline>(Rect(0, 0, 12, 6), bar));
  BroadcastSpy* spy = host.insert(std::make_unique<BroadcastSpy>());
  OutlineNode* home = nullptr;
  OutlineNode* user = nullptr;
};

TEST_F(OutlineTest, DrawsTreeLines) {
  // Each level is two columns further in, its branch starting below the parent's mark. The mark is
  // \xC2 for an open node and \xC4 for a leaf. The \xB3 beside "user" carries the line from "home"
  // down to its sibling "tmp".
  EXPECT_EQ(rows(5), (std::vector<std::string>{
                         " \xC0\xC4\xC2/       ",
                         "   \xC3\xC4\xC2home  ",
                         "   \xB3 \xC0\xC4\xC4user",
                         "   \xC0\xC4\xC4tmp   ",
                         "            ",
                     }));
}

TEST_F(OutlineTest, KeysCollapseExpandAndClimb) {
  host.key(Key::Down);  // home
  host.key('-');
  EXPECT_EQ(host.row(1, 0, 12), "   \xC3\xC4+home  ");
  EXPECT_EQ(host.row(2, 3, 7), "\xC0\xC4\xC4tmp ");
  // range() counts visible lines only: "/", "home" and "tmp".
  EXPECT_EQ(outline->range(), 3);
  // Right opens a closed node first and only goes into it on the next press; Left does the
  // reverse, closing an open node in place.
  host.key(Key::Right);
  EXPECT_TRUE(home->expanded);
  host.key(Key::Right);  // into the first child
  EXPECT_EQ(outline->focusedNode(), user);
  host.key(Key::Left);  // a leaf: to its parent
  EXPECT_EQ(outline->focusedNode(), home);
  host.key(Key::Left);
  EXPECT_FALSE(home->expanded);
  EXPECT_EQ(outline->focusedNode(), home);
  host.key(Key::Up);
  // The star opens everything below the focused node: "home" was closed, and opens while the focus
  // stays on "/".
  host.key('*');
  EXPECT_TRUE(home->expanded);
  EXPECT_EQ(outline->focusedNode()->text, "/");
}

TEST_F(OutlineTest, ClickOnMarkTogglesAndFocusNodeExpandsAncestors) {
  host.click(5, 1);  // the mark of "home"
  EXPECT_FALSE(home->expanded);
  EXPECT_EQ(outline->focusedNode(), home);
  host.click(3, 0);  // the mark of "/"
  EXPECT_EQ(outline->range(), 1);
  // Both "home" and "/" are closed here, so both must open before "user" can be shown. All four
  // lines are then visible, and "user" is at index 2, which the scroll bar follows.
  EXPECT_TRUE(outline->focusNode(user));
  EXPECT_EQ(outline->focusedNode(), user);
  EXPECT_EQ(outline->range(), 4);
  EXPECT_EQ(bar->value(), 2);
  // A node outside the tree is refused.
  OutlineNode stranger("x");
  EXPECT_FALSE(outline->focusNode(&stranger));
}

TEST_F(OutlineTest, EnterSelectsFocusedNode) {
  // End goes to the last visible line, which is "tmp" and not the deeper "user".
  host.key(Key::End);
  host.key(Key::Enter);
  EXPECT_EQ(outline->focusedNode()->text, "tmp");
  EXPECT_EQ(spy->count(CmdListItemSelected), 1);
}

}  // namespace
}  // namespace varnel
