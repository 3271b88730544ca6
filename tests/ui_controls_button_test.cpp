// Buttons, check boxes and radio buttons.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/ui_controls_host.h"
#include "ui/button.h"
#include "ui/check_boxes.h"
#include "ui/input_line.h"
#include "ui/radio_buttons.h"

namespace varnel {
namespace {

constexpr Command CmdSample = 1234;

class ButtonTest : public ::testing::Test {
 protected:
  // The set of enabled commands is shared by all views, so a command that one test disables would
  // stay disabled for the next.
  void TearDown() override { View::setEnabledCommands(CommandSet::all()); }
  ControlHost host{40, 10};
};

TEST_F(ButtonTest, DrawsCentredTitleWithShadow) {
  host.insert(std::make_unique<Button>(Rect(0, 0, 8, 2), "O~K~", CmdOk, ButtonFlag::Default));
  // The face takes columns 0 to 6 and the shadow column 7; the row below is shadow from column 1
  // on. That puts the 'K' in column 3, where the shortcut colour is checked.
  EXPECT_EQ(host.row(0, 0, 8), "  OK   \xDC");
  EXPECT_EQ(host.row(1, 0, 8), " \xDF\xDF\xDF\xDF\xDF\xDF\xDF");
  EXPECT_EQ(host.attr(1, 0), DialogColor::ButtonSelected);  // focused: the only selectable view
  EXPECT_EQ(host.attr(3, 0), DialogColor::ButtonShortcut);
  EXPECT_EQ(host.attr(7, 0), DialogColor::ButtonShadow);
}

// Four ways to press, four commands. The plain 's' works here because no input line has the focus
// to take it as text.
TEST_F(ButtonTest, ClickSpaceAndHotLetterSendTheCommand) {
  host.insert(std::make_unique<Button>(Rect(0, 0, 10, 2), "~S~ample", CmdSample, 0));
  host.click(2, 0);
  host.key(' ');
  host.key(Alt('S'));
  host.key('s');
  EXPECT_EQ(host.unhandled, (std::vector<Command>{CmdSample, CmdSample, CmdSample, CmdSample}));
}

TEST_F(ButtonTest, ReleaseOutsideSendsNothing) {
  host.insert(std::make_unique<Button>(Rect(0, 0, 10, 2), "~S~ample", CmdSample, 0));
  std::uint8_t whileDown = 0;
  // onEvent runs before an event is taken from the queue, so the row read here is what the earlier
  // events left on the screen.
  host.onEvent = [&](const Event& next) {
    if (next.what == Ev::MouseMove) whileDown = host.row(0, 0, 10)[0];
  };
  // The press starts on the button and the release comes at (20, 5), outside its 10x2 cells. The
  // release must be in the script, since the host throws when asked for an event it does not have.
  host.feed({Event::mouseEvent(Ev::MouseDown, {2, 0}), Event::mouseEvent(Ev::MouseMove, {2, 0}),
             Event::mouseEvent(Ev::MouseMove, {20, 5}), Event::mouseEvent(Ev::MouseUp, {20, 5})});
  EXPECT_TRUE(host.unhandled.empty());
  EXPECT_EQ(whileDown, ' ');
  EXPECT_EQ(host.row(0, 9, 1), "\xDC") << "drawn released again";
}

TEST_F(ButtonTest, PlainLetterIsTypedIntoFocusedInputLineNotPressed) {
  auto* input = host.insert(std::make_unique<InputLine>(Rect(0, 3, 10, 4), 10));
  host.insert(std::make_unique<Button>(Rect(0, 0, 10, 2), "~S~ample", CmdSample, 0));
  input->select();
  host.key('s');
  EXPECT_TRUE(host.unhandled.empty());
  EXPECT_EQ(input->text(), "s");
  // With Alt the letter is not text, so it reaches the button although the input line keeps the
  // focus.
  host.key(Alt('S'));
  EXPECT_EQ(host.unhandled, (std::vector<Command>{CmdSample}));
}

TEST_F(ButtonTest, DisabledWhileItsCommandIsDisabled) {
  // Disabled before the button is made, so the button has to start out disabled rather than learn
  // of it later.
  View::disableCommand(CmdSample);
  auto* button = host.insert(std::make_unique<Button>(Rect(0, 0, 10, 2), "~S~ample", CmdSample, 0));
  EXPECT_EQ(host.attr(1, 0), DialogColor::ButtonDisabled);
  host.click(2, 0);
  host.key(Alt('S'));
  EXPECT_TRUE(host.unhandled.empty());
  View::enableCommand(CmdSample);
  // Enabling changes the shared set but not the button's own state, which is updated when this
  // broadcast arrives. There is no application here to send it on idle, so the test does.
  Message(&host, Ev::Broadcast, CmdCommandSetChanged, nullptr);
  EXPECT_FALSE(button->hasState(State::Disabled));
  host.key(Alt('S'));
  EXPECT_EQ(host.unhandled, (std::vector<Command>{CmdSample}));
}

// The default button answers CmdDefault. While another button has the focus it takes over that
// role, and the marked one gets it back when the focus moves to a view that is no button.
TEST_F(ButtonTest, FocusedButtonTakesDefaultRoleAndGivesItBack) {
  auto* input = host.insert(std::make_unique<InputLine>(Rect(0, 5, 10, 6), 10));
  auto* ok =
      host.insert(std::make_unique<Button>(Rect(0, 0, 8, 2), "O~K~", CmdOk, ButtonFlag::Default));
  auto* other = host.insert(std::make_unique<Button>(Rect(10, 0, 18, 2), "~O~ther", CmdSample, 0));
  input->select();
  EXPECT_EQ(host.attr(1, 0), DialogColor::ButtonDefault);
  // Message hands the broadcast over directly, and unhandled is filled only in feed. The CmdOk it
  // causes therefore waits in the queue until the next feed, where it comes out ahead of the
  // CmdSample caused there.
  Message(&host, Ev::Broadcast, CmdDefault, nullptr);
  other->select();
  EXPECT_TRUE(other->isDefault());
  EXPECT_FALSE(ok->isDefault());
  EXPECT_EQ(host.attr(1, 0), DialogColor::ButtonNormal);
  host.feed({Event::broadcast(CmdDefault)});
  input->select();
  EXPECT_TRUE(ok->isDefault());
  EXPECT_FALSE(other->isDefault());
  host.feed({Event::broadcast(CmdDefault)});
  EXPECT_EQ(host.unhandled, (std::vector<Command>{CmdOk, CmdSample, CmdOk}));
}

// With this flag the command goes out as a broadcast instead of a command event, so unhandled
// stays empty and the spy sees it.
TEST_F(ButtonTest, BroadcastFormTellsTheOwner) {
  auto* spy = host.insert(std::make_unique<BroadcastSpy>());
  auto* button = host.insert(
      std::make_unique<Button>(Rect(0, 0, 10, 2), "~S~ample", CmdSample, ButtonFlag::Broadcast));
  host.key(' ');
  EXPECT_TRUE(host.unhandled.empty());
  ASSERT_EQ(spy->count(CmdSample), 1);
  EXPECT_EQ(spy->count(CmdRecordHistory), 1);
  // The info pointer carries the sender, by which a receiver can tell buttons with the same
  // command apart.
  EXPECT_EQ(spy->seen.back().second, button);
}

// The value has one bit per box, the first box being bit 0. Space sets bit 0 (1), the click adds
// bit 1 (3), Alt-G clears bit 0 (2), and Down with space clears bit 1 (0).
TEST(CheckBoxes, ToggleBitsBySpaceClickAndHotLetter) {
  ControlHost host(40, 5);
  auto* boxes = host.insert(std::make_unique<CheckBoxes>(
      Rect(0, 0, 30, 2), std::vector<std::string>{"~G~ro\xE1", "ganze ~W~\x94rter"}));
  EXPECT_EQ(host.row(0, 0, 10), " [ ] Gro\xE1 ");
  host.key(' ');
  EXPECT_EQ(boxes->value(), 1);
  EXPECT_EQ(host.row(0, 0, 5), " [X] ");
  host.click(2, 1);
  EXPECT_EQ(boxes->value(), 3);
  EXPECT_EQ(boxes->focusedItem(), 1);
  host.key(Alt('G'));
  EXPECT_EQ(boxes->value(), 2);
  EXPECT_EQ(boxes->focusedItem(), 0);
  host.key(Key::Down);
  host.key(' ');
  EXPECT_EQ(boxes->value(), 0);
  std::uint16_t record = 0x0001;
  boxes->setData(&record);
  EXPECT_EQ(host.row(0, 0, 5), " [X] ");
  // Set to 0 first, so that the 1 read back must come from getData.
  record = 0;
  boxes->getData(&record);
  EXPECT_EQ(record, 1);
  EXPECT_EQ(boxes->dataSize(), 2u);
}

// Two rows hold items 0 and 1 in the first column and 2 and 3 in the second. The widest text
// there, "three", decides where the second column starts.
TEST(CheckBoxes, ItemsFillColumnsTopToBottom) {
  ControlHost host(40, 5);
  auto* boxes = host.insert(std::make_unique<CheckBoxes>(
      Rect(0, 0, 40, 2), std::vector<std::string>{"one", "three", "x", "y"}));
  EXPECT_EQ(host.row(0, 0, 20), " [ ] one    [ ] x   ");
  EXPECT_EQ(host.row(1, 0, 20), " [ ] three  [ ] y   ");
  // Column 12 is the bracket of "y", item 3, so bit 3 is set: 8.
  host.click(12, 1);
  EXPECT_EQ(boxes->value(), 8);
  // Left goes back by one column, which is two items: from 3 to 1.
  host.key(Key::Left);
  EXPECT_EQ(boxes->focusedItem(), 1);
}

// Unlike check boxes, the value is the index of the one pressed item, and moving the focus presses
// the item it reaches. The first item is pressed from the start; byte 7 is drawn as its bullet.
TEST(RadioButtons, MovingPressesAndValueIsTheIndex) {
  ControlHost host(40, 5);
  auto* radio = host.insert(std::make_unique<RadioButtons>(
      Rect(0, 0, 20, 3), std::vector<std::string>{"~A~sm", "~L~st", "~O~bj"}));
  EXPECT_EQ(host.row(0, 0, 5), " (\x07) ");
  host.key(Key::Down);
  EXPECT_EQ(radio->value(), 1);
  EXPECT_EQ(host.row(0, 0, 5), " ( ) ");
  EXPECT_EQ(host.row(1, 0, 5), " (\x07) ");
  host.key('o');
  EXPECT_EQ(radio->value(), 2);
  // The focus stops at the last item and does not wrap round to the first.
  host.key(Key::Down);  // past the last item
  EXPECT_EQ(radio->value(), 2);
}

}  // namespace
}  // namespace varnel
