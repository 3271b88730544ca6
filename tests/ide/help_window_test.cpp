// F1: the window "Hilfe" opens at the topic of the word under the cursor (an operation,
// condition, flag selector or directive) or at the contents; links are chosen with Tab and
// followed with Enter, Backspace and Alt-F1 go back, Escape and Alt-F3 close, nothing can be
// typed into it, and a short memory refuses it like any window.
#include <string>

#include "ide/help_view.h"
#include "ide/help_window.h"
#include "ide/help_word.h"
#include "platform/cp437.h"
#include "platform/heap_budget.h"
#include "reference/help_document.h"
#include "tests/ide/app_fixture.h"

namespace varnel::test {
namespace {

class HelpTest : public IdeAppTest {
 protected:
  void TearDown() override {
    IdeAppTest::TearDown();
    SetHeapBudget(VARNEL_HEAP_LARGE);
  }

  HelpWindow* help() {
    for (View* v : app().desktop()->children()) {
      if (auto* w = dynamic_cast<HelpWindow*>(v)) return w;
    }
    return nullptr;
  }
  int helpWindows() {
    int count = 0;
    for (View* v : app().desktop()->children()) count += dynamic_cast<HelpWindow*>(v) != nullptr;
    return count;
  }
  std::string shownTitle() { return reference::TheHelp().topics()[help()->view().topic()].title; }
  // The editor window on PROG.ASM holding `line`, its cursor `right` characters in.
  void editAt(const std::string& line, int right) {
    write("PROG.ASM", line + "\r\n");
    start({"PROG.ASM"});
    for (int i = 0; i < right; ++i) h().key(Key::Right);
  }
};

TEST_F(HelpTest, F1WithoutAWindowOpensTheContents) {
  start();
  h().key(Key::F1);
  ASSERT_NE(help(), nullptr);
  EXPECT_EQ(help()->view().topic(), 0u);
  EXPECT_TRUE(h().contains("Hilfe"));
  EXPECT_TRUE(h().contains("Varnel-Assembler: Sprachreferenz"));
  EXPECT_EQ(app().desktop()->current(), help());
}

struct WordCase {
  const char* line;
  int right;
  const char* title;
};

TEST_F(HelpTest, F1OpensAtTheTopicOfTheWordUnderTheCursor) {
  const WordCase cases[] = {
      {"        add x, y", 9, "Operationen"},      // inside the word
      {"        ADD X, Y", 11, "Operationen"},     // just after it
      {"        ADD EQ X, Y", 13, "Bedingungen"},  // a condition
      {"        ADD SF X, Y", 12, "Flag-Wahl"},
      {"        db 1, 2", 8, "DB: Bytes"},
      {"        macro m", 9, "Definition"},
      {"LOOP:   ADD X, Y", 1, "Varnel-Assembler: Sprachreferenz"},  // a label: the contents
      {"        ADDX X, Y", 9, "Varnel-Assembler: Sprachreferenz"},
      {"        ADD X, Y", 0, "Varnel-Assembler: Sprachreferenz"},  // on a blank
  };
  for (const WordCase& c : cases) {
    editAt(c.line, c.right);
    h().key(Key::F1);
    ASSERT_NE(help(), nullptr) << c.line;
    EXPECT_EQ(shownTitle(), c.title) << c.line << " at " << c.right;
    finish();
  }
}

TEST_F(HelpTest, TheTopicOpensAtTheLineThatNamesTheWord) {
  editAt("        bswp x", 9);
  h().key(Key::F1);
  ASSERT_NE(help(), nullptr);
  EXPECT_GT(help()->view().topLine(), 0);
  EXPECT_TRUE(h().contains("BSWP  Operation 15, Gruppe 3: die beiden Bytes tauschen."));
}

TEST_F(HelpTest, TheWordIsTheRunOfNameCharactersAroundTheColumnInUpperCase) {
  EXPECT_EQ(WordAt("  add x", 2), "ADD");
  EXPECT_EQ(WordAt("  add x", 5), "ADD");
  EXPECT_EQ(WordAt("  add x", 6), "X");
  EXPECT_EQ(WordAt("  add x", 1), "");
  EXPECT_EQ(WordAt("A1ADD", 3), "A1ADD");
  EXPECT_EQ(WordAt(".l: x", 1), ".L");
  EXPECT_EQ(WordAt("", 0), "");
  EXPECT_EQ(WordAt("abc", 10), "ABC");
  // The umlauts belong to names as in the sources: "ÜADD" is a name, not the operation ADD.
  EXPECT_EQ(WordAt(Utf8ToCp437("  ÜADD x"), 4), Utf8ToCp437("ÜADD"));
  EXPECT_EQ(WordAt(Utf8ToCp437("äx:"), 1), Utf8ToCp437("äX"));
}

TEST_F(HelpTest, TabChoosesALinkEnterFollowsItAndBackspaceAndAltF1GoBack) {
  start();
  h().key(Key::F1);
  HelpView& view = help()->view();
  h().key(Key::Tab);
  ASSERT_EQ(view.chosenLink(), 0);
  const reference::HelpLink first = view.page().links[0];
  // The chosen link is drawn in the selected colour, on its place on the screen.
  const Point at = view.makeGlobal({first.column, first.line - view.topLine()});
  EXPECT_EQ(h().attribute(at.x, at.y), view.mapColor(3));
  h().key(Key::Tab);
  EXPECT_EQ(view.chosenLink(), 1);
  h().key(Shift(Key::Tab));
  EXPECT_EQ(view.chosenLink(), 0);
  h().key(Key::Enter);
  EXPECT_EQ(view.topic(), first.topic);
  EXPECT_TRUE(h().contains(reference::TheHelp().topics()[first.topic].title));
  h().key(Key::Backspace);
  EXPECT_EQ(view.topic(), 0u);
  h().key(Key::Tab);
  h().key(Key::Tab);
  h().key(Key::Enter);
  EXPECT_NE(view.topic(), 0u);
  h().key(Alt(Key::F1));
  EXPECT_EQ(view.topic(), 0u);
  h().key(Key::Backspace);  // nothing before the first topic
  EXPECT_EQ(view.topic(), 0u);
}

TEST_F(HelpTest, GoingBackChoosesTheLinkThatWasFollowedSoTabGoesOnToTheNextOne) {
  start();
  h().key(Key::F1);
  HelpView& view = help()->view();
  h().keys({Key::Tab, Key::Tab, Key::Tab, Key::Enter});
  ASSERT_NE(view.topic(), 0u);
  h().key(Key::Backspace);
  EXPECT_EQ(view.chosenLink(), 2);
  const reference::HelpLink third = view.page().links[2];
  const Point at = view.makeGlobal({third.column, third.line - view.topLine()});
  EXPECT_EQ(h().attribute(at.x, at.y), view.mapColor(3));
  const std::size_t fourth = view.page().links[3].topic;
  h().keys({Key::Tab, Key::Enter});
  EXPECT_EQ(view.topic(), fourth);
  h().key(Alt(Key::F1));
  EXPECT_EQ(view.chosenLink(), 3);
}

TEST_F(HelpTest, AClickOnALinkFollowsIt) {
  start();
  h().key(Key::F1);
  HelpView& view = help()->view();
  h().keys({Key::Tab, Key::Tab, Key::Tab});  // scrolls the third link into sight
  const reference::HelpLink link = view.page().links[2];
  const Point at = view.makeGlobal({link.column, link.line - view.topLine()});
  ASSERT_LT(link.line - view.topLine(), view.height());
  h().click(at.x, at.y);
  EXPECT_EQ(view.topic(), link.topic);
}

TEST_F(HelpTest, TheArrowsAndPagesScrollAndTypingChangesNothing) {
  start();
  h().key(Key::F1);
  HelpView& view = help()->view();
  const std::string firstRow = h().row(2);
  h().key(Key::Down);
  EXPECT_EQ(view.topLine(), 1);
  h().key(Key::PageDown);
  EXPECT_EQ(view.topLine(), 1 + view.height() - 1);
  h().key(Key::End);
  EXPECT_EQ(view.topLine(), static_cast<int>(view.page().lines.size()) - view.height());
  h().key(Key::Home);
  EXPECT_EQ(view.topLine(), 0);
  h().type("xyz");
  h().key(Key::Delete);
  EXPECT_EQ(h().row(2), firstRow);
  EXPECT_EQ(view.topic(), 0u);
}

TEST_F(HelpTest, EscapeAndAltF3CloseIt) {
  for (KeyCode close : {Key::Escape, Alt(Key::F3)}) {
    start();
    h().key(Key::F1);
    ASSERT_NE(help(), nullptr);
    h().key(close);
    h().settle();
    EXPECT_EQ(help(), nullptr);
    EXPECT_FALSE(h().contains("Sprachreferenz"));
    finish();
  }
}

TEST_F(HelpTest, F1AgainBringsTheOneHelpWindowToTheFrontAtTheNewTopic) {
  editAt("        DW 1", 9);
  h().key(Key::F1);
  ASSERT_NE(help(), nullptr);
  EXPECT_EQ(shownTitle(), "DW: Wörter");
  h().key(Key::F6);  // back to the editor
  EXPECT_NE(app().desktop()->current(), help());
  h().key(Key::End);  // on "1", which names no topic
  h().key(Key::F1);
  EXPECT_EQ(helpWindows(), 1);
  EXPECT_EQ(app().desktop()->current(), help());
  EXPECT_EQ(help()->view().topic(), 0u);
  h().key(Key::Backspace);  // the topic shown before
  EXPECT_EQ(shownTitle(), "DW: Wörter");
  h().key(Key::F1);  // inside the help: the contents
  EXPECT_EQ(help()->view().topic(), 0u);
}

TEST_F(HelpTest, AWindowTooNarrowStillFitsEveryLineAndFollowsAResize) {
  start({}, 40, 20);
  h().key(Key::F1);
  HelpView& view = help()->view();
  for (const std::string& line : view.page().lines) {
    if (!line.starts_with("    ")) {
      EXPECT_LE(static_cast<int>(line.size()), view.width());
    }
  }
  h().resize(100, 30);
  h().settle();
  EXPECT_EQ(view.page().lines.size(), reference::TheHelp().page(0, view.width()).lines.size());
}

TEST_F(HelpTest, WithTheMemoryShortF1GivesTheOutOfMemoryBoxAndNoWindow) {
  start();
  SetHeapBudget(HeapBudget() - HeapFree());
  h().key(Key::F1);
  EXPECT_EQ(help(), nullptr);
  EXPECT_TRUE(h().contains("Nicht genug Speicher"));
  h().key(Key::Enter);
  SetHeapBudget(VARNEL_HEAP_LARGE);
}

}  // namespace
}  // namespace varnel::test
