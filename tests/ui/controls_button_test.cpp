// Buttons, check boxes and radio buttons.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/ui/controls_fixture.h"
#include "ui/controls/button.h"
#include "ui/controls/check_boxes.h"
#include "ui/controls/input_line.h"
#include "ui/controls/radio_buttons.h"

namespace varnel::test {
namespace {

constexpr Command CmdSample = 1234;

class ButtonTest : public ControlsTest {
 protected:
  // The enabled commands belong to View as a whole and not to one application, so a command
  // disabled in one test would stay disabled in the next.
  ~ButtonTest() override { View::setEnabledCommands(CommandSet::all()); }
};

// The 8 x 2 area holds a face of 7 columns with the shadow in the last column and on the row
// below, shifted right by one. The title's K is the fourth cell, column 5.
TEST_F(ButtonTest, DrawsCentredTitleWithShadow) {
  add(std::make_unique<Button>(Rect(2, 2, 10, 4), "O~K~", CmdOk, ButtonFlag::Default));
  EXPECT_EQ(bytes(2, 2, 8), "  OK   \xDC");
  EXPECT_EQ(bytes(2, 3, 8), " \xDF\xDF\xDF\xDF\xDF\xDF\xDF");
  EXPECT_EQ(attribute(3, 2), color(DialogColor::ButtonSelected));  // the only selectable view
  EXPECT_EQ(attribute(5, 2), color(DialogColor::ButtonShortcut));
  EXPECT_EQ(attribute(9, 2), color(DialogColor::ButtonShadow));
}

// As the only selectable view the button has the focus, so the space reaches it, and with no input
// line to take it the plain "s" works like Alt-S. Four ways, four commands.
TEST_F(ButtonTest, ClickSpaceAndHotLetterSendTheCommand) {
  add(std::make_unique<Button>(Rect(2, 2, 12, 4), "~S~ample", CmdSample, 0));
  click(4, 2);
  h.key(' ');
  h.key(Alt('S'));
  h.key('s');
  EXPECT_EQ(app.commands, (std::vector<Command>{CmdSample, CmdSample, CmdSample, CmdSample}));
}

// Pressing moves the face one column right over its shadow. Leaving the button with the mouse
// still down raises it again, and the command depends on where the release happens.
TEST_F(ButtonTest, DrawnPressedWhileHeldAndReleaseOutsideSendsNothing) {
  add(std::make_unique<Button>(Rect(2, 2, 12, 4), "~S~ample", CmdSample, 0));
  mouse(Ev::MouseDown, 4, 2);
  EXPECT_EQ(bytes(2, 2, 10), "  Sample  ") << "face moved right, no shadow";
  mouse(Ev::MouseMove, 30, 10);
  EXPECT_EQ(bytes(2, 2, 10), " Sample  \xDC");
  mouse(Ev::MouseUp, 30, 10);
  EXPECT_TRUE(app.commands.empty());
}

TEST_F(ButtonTest, KeyWhileHeldEndsThePressWithoutSending) {
  auto* input = add(std::make_unique<InputLine>(Rect(2, 5, 12, 6), 10));
  add(std::make_unique<Button>(Rect(2, 2, 12, 4), "~S~ample", CmdSample, 0));
  mouse(Ev::MouseDown, 4, 2);
  h.key(Key::Tab);  // handled normally: the focus moves on
  EXPECT_TRUE(input->focused());
  // The release comes over the button, where it would normally send the command, but the key has
  // already ended the press.
  mouse(Ev::MouseUp, 4, 2);
  EXPECT_TRUE(app.commands.empty());
  EXPECT_EQ(bytes(2, 2, 10), " Sample  \xDC");
}

// The focused input line takes a plain letter before the button can see it as its hot letter. With
// Alt the letter is no text and still gets through.
TEST_F(ButtonTest, PlainLetterIsTypedIntoFocusedInputLineNotPressed) {
  auto* input = add(std::make_unique<InputLine>(Rect(2, 5, 12, 6), 10));
  add(std::make_unique<Button>(Rect(2, 2, 12, 4), "~S~ample", CmdSample, 0));
  focus(input);
  h.key('s');
  EXPECT_TRUE(app.commands.empty());
  EXPECT_EQ(input->text(), "s");
  h.key(Alt('S'));
  EXPECT_EQ(app.commands, (std::vector<Command>{CmdSample}));
}

TEST_F(ButtonTest, DisabledWhileItsCommandIsDisabled) {
  // Disabled before the button exists: a new button has to take its state from the current command
  // set, not only from later changes.
  View::disableCommand(CmdSample);
  auto* button = add(std::make_unique<Button>(Rect(2, 2, 12, 4), "~S~ample", CmdSample, 0));
  EXPECT_EQ(attribute(3, 2), color(DialogColor::ButtonDisabled));
  click(4, 2);
  h.key(Alt('S'));
  EXPECT_TRUE(app.commands.empty());
  h.call([] { View::enableCommand(CmdSample); });  // the idle call announces the change
  EXPECT_FALSE(button->hasState(State::Disabled));
  h.key(Alt('S'));
  EXPECT_EQ(app.commands, (std::vector<Command>{CmdSample}));
}

// A focused button takes over the default role and gives it back when the focus leaves. So the
// three Enters send CmdOk, CmdSample and CmdOk, and only one of the two buttons is the default at
// a time.
TEST_F(ButtonTest, EnterPressesDefaultButtonOrTheFocusedOne) {
  auto* input = add(std::make_unique<InputLine>(Rect(2, 5, 12, 6), 10));
  auto* ok = add(std::make_unique<Button>(Rect(2, 2, 10, 4), "O~K~", CmdOk, ButtonFlag::Default));
  auto* other = add(std::make_unique<Button>(Rect(12, 2, 20, 4), "~O~ther", CmdSample, 0));
  focus(input);
  EXPECT_EQ(attribute(3, 2), color(DialogColor::ButtonDefault));
  h.key(Key::Enter);
  focus(other);
  EXPECT_TRUE(other->isDefault());
  EXPECT_FALSE(ok->isDefault());
  EXPECT_EQ(attribute(3, 2), color(DialogColor::ButtonNormal));
  h.key(Key::Enter);
  focus(input);
  EXPECT_TRUE(ok->isDefault());
  EXPECT_FALSE(other->isDefault());
  h.key(Key::Enter);
  EXPECT_EQ(app.commands, (std::vector<Command>{CmdOk, CmdSample, CmdOk}));
}

TEST_F(ButtonTest, BroadcastFormTellsTheOwner) {
  auto* spy = add(std::make_unique<BroadcastSpy>());
  // With this flag the command goes out as a broadcast to the views beside the button, so the
  // application's own list stays empty.
  auto* button = add(
      std::make_unique<Button>(Rect(2, 2, 12, 4), "~S~ample", CmdSample, ButtonFlag::Broadcast));
  h.key(' ');
  EXPECT_TRUE(app.commands.empty());
  ASSERT_EQ(spy->count(CmdSample), 1);
  EXPECT_EQ(spy->count(CmdRecordHistory), 1);
  // The broadcast carries the button that sent it, so a receiver can tell buttons with the same
  // command apart.
  EXPECT_EQ(spy->seen.back().second, button);
}

using ClusterTest = ControlsTest;

// Item n is bit n of the value. Space sets bit 0 (1), the click adds bit 1 (3), Alt-G clears bit 0
// (2), and space on the second item clears bit 1 (0). A click or hot letter also moves the focus
// to its item.
TEST_F(ClusterTest, CheckBoxesToggleBitsBySpaceClickAndHotLetter) {
  auto* boxes = add(std::make_unique<CheckBoxes>(
      Rect(2, 2, 32, 4), std::vector<std::string>{"~G~ro\xE1", "ganze ~W~\x94rter"}));
  EXPECT_EQ(bytes(2, 2, 10), " [ ] Gro\xE1 ");
  h.key(' ');
  EXPECT_EQ(boxes->value(), 1);
  EXPECT_EQ(bytes(2, 2, 5), " [X] ");
  click(4, 3);
  EXPECT_EQ(boxes->value(), 3);
  EXPECT_EQ(boxes->focusedItem(), 1);
  EXPECT_EQ(attribute(2, 3), color(DialogColor::ClusterSelected));
  EXPECT_EQ(attribute(2, 2), color(DialogColor::ClusterNormal));
  h.key(Alt('G'));
  EXPECT_EQ(boxes->value(), 2);
  EXPECT_EQ(boxes->focusedItem(), 0);
  h.key(Key::Down);
  h.key(' ');
  EXPECT_EQ(boxes->value(), 0);
}

TEST_F(ClusterTest, CheckBoxValueIsTheMask) {
  auto* boxes =
      add(std::make_unique<CheckBoxes>(Rect(2, 2, 32, 4), std::vector<std::string>{"a", "b", "c"}));
  // 5 is bits 0 and 2, so "a" and "c" are checked. A column is as wide as its longest title plus
  // 6, here 7, which puts "c" at 2 + 7 = 9.
  boxes->setValue(0x0005);
  h.settle();
  EXPECT_EQ(bytes(2, 2, 5), " [X] ");
  EXPECT_EQ(bytes(2, 3, 5), " [ ] ");
  EXPECT_EQ(bytes(9, 2, 5), " [X] ") << "two rows: the third item is in the next column";
  EXPECT_EQ(boxes->value(), 0x0005);
}

TEST_F(ClusterTest, ItemsFillColumnsTopToBottom) {
  auto* boxes = add(std::make_unique<CheckBoxes>(
      Rect(2, 2, 42, 4), std::vector<std::string>{"one", "three", "x", "y"}));
  EXPECT_EQ(bytes(2, 2, 20), " [ ] one    [ ] x   ");
  EXPECT_EQ(bytes(2, 3, 20), " [ ] three  [ ] y   ");
  // Column 14 is the bracket of "y", the fourth item, so bit 3 is set: 8. Left then keeps the row
  // and goes back one column of two items, from 3 to 1.
  click(14, 3);
  EXPECT_EQ(boxes->value(), 8);
  h.key(Key::Left);
  EXPECT_EQ(boxes->focusedItem(), 1);
}

// Here the value is the index of the pressed item, not a mask, and it follows the cursor without a
// space. At the last item Down has nowhere to go and leaves the value at 2.
TEST_F(ClusterTest, RadioButtonsPressWhatTheCursorMovesTo) {
  auto* radio = add(std::make_unique<RadioButtons>(
      Rect(2, 2, 22, 5), std::vector<std::string>{"~A~sm", "~L~st", "~O~bj"}));
  EXPECT_EQ(bytes(2, 2, 5), " (\x07) ");
  h.key(Key::Down);
  EXPECT_EQ(radio->value(), 1);
  EXPECT_EQ(bytes(2, 2, 5), " ( ) ");
  EXPECT_EQ(bytes(2, 3, 5), " (\x07) ");
  h.key('o');
  EXPECT_EQ(radio->value(), 2);
  h.key(Key::Down);  // past the last item
  EXPECT_EQ(radio->value(), 2);
}

}  // namespace
}  // namespace varnel::test
