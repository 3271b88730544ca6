// Keys that arrive all at once (a held key, typing faster than the screen) are shown by one
// frame after the last of them, and that frame, the text and its undo are what the same keys
// give one by one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/editor/edit_window.h"
#include "ui/editor/file_editor.h"
#include "ui/testing/harness.h"

namespace varnel::test {
namespace {

// An editor window filling the desktop, on a text of 400 numbered lines with a long one.
class Session {
 public:
  Session() {
    std::string text;
    for (int i = 0; i < 400; ++i) text += "        ADD #" + std::to_string(i) + ", R1\r\n";
    text.insert(text.find("#200"), std::string(300, 'L'));
    window_ = h.show(std::make_unique<EditWindow>(h.desktop().extent(), ""));
    h.call([&] { window_->editor()->setText(text); });
  }
  const Editor& editor() const { return *window_->editor(); }

  Harness h{80, 25};

 private:
  EditWindow* window_ = nullptr;
};

std::vector<Event> Burst() {
  std::vector<Event> keys;
  for (int i = 0; i < 150; ++i) keys.push_back(Event::keyDown(i < 8 ? Key::PageDown : Key::Down));
  for (KeyCode code : {KeyCode(Key::End), KeyCode('x'), KeyCode('y'), KeyCode(Key::Backspace),
                       KeyCode(Key::PageUp), KeyCode(Key::Home), KeyCode('z')})
    keys.push_back(Event::keyDown(code, code < 128 ? static_cast<char>(code) : 0));
  return keys;
}

void ExpectSameScreen(const Harness& a, const Harness& b) {
  EXPECT_EQ(a.screenText(), b.screenText());
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      ASSERT_EQ(a.attribute(x, y), b.attribute(x, y)) << x << "," << y;
  EXPECT_EQ(a.cursor().position, b.cursor().position);
  EXPECT_EQ(a.cursor().visible, b.cursor().visible);
}

TEST(InputBurst, IsShownOnceAndEndsAsTheSameKeysOneByOne) {
  Session oneByOne;
  Session burst;
  for (const Event& key : Burst()) oneByOne.h.send(key);
  const long before = burst.h.backend().cellsPresented();
  burst.h.sendAll(Burst());
  // One frame: no more cells than the screen has.
  EXPECT_LE(burst.h.backend().cellsPresented() - before, 80 * 25);
  ExpectSameScreen(oneByOne.h, burst.h);
  EXPECT_EQ(oneByOne.editor().text(), burst.editor().text());
  EXPECT_EQ(oneByOne.editor().delta(), burst.editor().delta());
  for (Session* s : {&oneByOne, &burst}) s->h.command(CmdUndo);
  ExpectSameScreen(oneByOne.h, burst.h);
  EXPECT_EQ(oneByOne.editor().text(), burst.editor().text());
}

}  // namespace
}  // namespace varnel::test
