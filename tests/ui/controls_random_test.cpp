// Every control, at ordinary and degenerate sizes, under a seeded stream of random input.
#include <gtest/gtest.h>

#include <random>

#include "tests/ui/controls_fixture.h"
#include "ui/controls/button.h"
#include "ui/controls/check_boxes.h"
#include "ui/controls/history_button.h"
#include "ui/controls/history_store.h"
#include "ui/controls/input_line.h"
#include "ui/controls/label.h"
#include "ui/controls/list_box.h"
#include "ui/controls/outline.h"
#include "ui/controls/radio_buttons.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/static_text.h"

namespace varnel::test {
namespace {

// The command given to the buttons; the test's last check looks for commands that reached the
// application.
constexpr Command CmdSample = 1234;

class RandomInputTest : public ControlsTest {
 protected:
  // The history store outlives the fixture, so entries left in it would show up in later tests.
  ~RandomInputTest() override { History().clear(); }

  // Stacks one control of each kind below (x, y). The input line must come first because the label
  // and the history button take its pointer, and the bar must precede the list. With a height
  // above 2, neighbours overlap, so the input also meets controls that cover one another.
  void addControls(int x, int y, int w, int hgt) {
    auto* input = add(std::make_unique<InputLine>(Rect(x, y, x + w, y + hgt), 12));
    add(std::make_unique<Label>(Rect(x, y + 1, x + w, y + 1 + hgt), "~L~abel", input));
    add(std::make_unique<HistoryButton>(Rect(x + w, y, x + w + 3, y + 1), input, 3));
    add(std::make_unique<Button>(Rect(x, y + 2, x + w, y + 2 + hgt), "~B~utton", CmdSample, 0));
    add(std::make_unique<CheckBoxes>(Rect(x, y + 4, x + w, y + 4 + hgt),
                                     std::vector<std::string>{"~o~ne", "~t~wo", "three"}));
    add(std::make_unique<RadioButtons>(Rect(x, y + 6, x + w, y + 6 + hgt),
                                       std::vector<std::string>{"~r~ed", "~g~reen"}));
    add(std::make_unique<StaticText>(Rect(x, y + 8, x + w, y + 8 + hgt), "some words here"));
    auto* bar = add(std::make_unique<ScrollBar>(Rect(x + w, y + 9, x + w + 1, y + 9 + hgt)));
    auto* list = add(std::make_unique<ListBox>(Rect(x, y + 9, x + w, y + 9 + hgt), 2, bar));
    list->newList({"a", "b", "c", "d", "e"});
    // This outline gets no scroll bar, so the path without one is exercised too.
    auto* outline = add(std::make_unique<Outline>(Rect(x, y + 12, x + w, y + 12 + hgt), nullptr));
    std::vector<std::unique_ptr<OutlineNode>> roots;
    roots.push_back(std::make_unique<OutlineNode>("root"));
    roots[0]->addChild("a")->addChild("b");
    outline->setRoots(std::move(roots));
  }
};

TEST_F(RandomInputTest, NoCrashAtAnySize) {
  // Uses the same number, 3, that the history buttons are given, so their list is not empty.
  History().add(3, "remembered");
  // One ordinary group, then a single cell, an empty rectangle, and one that is narrow but three
  // rows high.
  addControls(2, 1, 12, 1);
  addControls(20, 1, 1, 1);
  addControls(30, 1, 0, 0);
  addControls(40, 1, 2, 3);
  const KeyCode keys[] = {'a',
                          'L',
                          ' ',
                          Alt('B'),
                          Alt('L'),
                          Alt('O'),
                          'g',
                          '+',
                          '-',
                          '*',
                          Key::Enter,
                          Key::Escape,
                          Key::Tab,
                          Shift(Key::Tab),
                          Key::Up,
                          Key::Down,
                          Key::Left,
                          Key::Right,
                          Key::Home,
                          Key::End,
                          Key::PageUp,
                          Key::PageDown,
                          Key::Backspace,
                          Key::Delete,
                          Key::Insert,
                          Shift(Key::Left),
                          Shift(Key::End),
                          Ctrl(Key::Left),
                          Ctrl(Key::Right),
                          0x84};
  // A fixed seed makes a failure repeatable. pick returns 0 to n - 1 and needs n above zero.
  std::mt19937 random(20260501);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int step = 0; step < 3000; ++step) {
    // Reaches from -1 to 60 across and from -1 to 20 down, so moves, releases and wheel turns also
    // come with negative coordinates.
    const Point at{pick(62) - 1, pick(22) - 1};
    const Point inside = screenAt(1 + pick(58), 1 + pick(18));  // presses miss the frame
    // Keys get two of the six cases, a third of the steps. Moves and releases are not paired with
    // presses, so controls must cope with a release that had no press. One press in four is a
    // double click.
    switch (pick(6)) {
      case 0:
      case 1:
        h.key(keys[pick(std::size(keys))]);
        break;
      case 2:
        h.send(Event::mouseEvent(Ev::MouseDown, inside, MouseButton::Left, pick(4) == 0));
        break;
      case 3:
        h.send(Event::mouseEvent(Ev::MouseMove, at));
        break;
      case 4:
        h.send(Event::mouseEvent(Ev::MouseUp, at));
        break;
      case 5:
        h.wheel(at.x, at.y, pick(2) ? 1 : -1);
        break;
    }
  }
  // Escape and Enter are among the keys, so it is also part of the test that the dialog is still
  // up after them.
  EXPECT_FALSE(h.ended());
  EXPECT_TRUE(dialog->visible());
  // Guards against an empty success: if input stopped arriving, nothing would crash either.
  EXPECT_FALSE(app.commands.empty()) << "the input reached the buttons";
}

}  // namespace
}  // namespace varnel::test
