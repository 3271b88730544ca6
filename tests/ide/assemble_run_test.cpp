// F9 in the environment itself, and what the progress window shows of real runs.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "asm/assemble.h"
#include "ide/message_line.h"
#include "ide/progress_window.h"
#include "platform/key_poll.h"
#include "tests/ide/app_fixture.h"
#include "ui/editor/file_editor.h"

using namespace varnel::assembler;

namespace varnel::test {
namespace {

using AssembleInIdeTest = IdeAppTest;

// The mistake sits in the included file, so F9 on fehler.asm has to bring pruefe.asm to the front
// with the wrong word selected.
TEST_F(AssembleInIdeTest, TheBundledExampleLeadsToTheMistakeInItsInclude) {
  for (const char* name : {"fehler.asm", "pruefe.asm"})
    std::filesystem::copy_file(std::string(VARNEL_SOURCE_DIR) + "/examples/" + name, dir / name);
  start({"fehler"});
  h().key(Key::F9);
  EXPECT_EQ(app().messageLine().text(), "Unbekannter Befehl");
  EXPECT_EQ(h().row(24).substr(41, 18), "Unbekannter Befehl");
  ASSERT_NE(current(), nullptr);
  EXPECT_EQ(current()->editor()->fileName(), path("pruefe.asm"));
  EXPECT_EQ(current()->editor()->model().selectedText(), "ROCL");
  EXPECT_TRUE(h().contains(" 6:9 "));

  // ROCL is still selected, so typing replaces it. F2 then saves the corrected include, and
  // Shift-F6 returns to fehler.asm, because assembling starts from the window in front.
  h().type("ROLC");
  h().key(Key::F2);
  h().key(Shift(Key::F6));
  EXPECT_EQ(current()->editor()->fileName(), path("fehler.asm"));
  h().key(Ctrl(Key::F9));
  EXPECT_EQ(app().messageLine().text(), "Kein Fehler");
  EXPECT_TRUE(std::filesystem::exists(dir / "fehler.obj"));
}

// A progress window that also keeps what the run reported to its main and include bars.
struct RecordingWindow : ProgressWindow {
  // Keeps the percentage before passing it on, so the window still draws as it does without the
  // recording.
  void mainProgress(ProgressPhase phase, int percent) override {
    main.push_back(percent);
    ProgressWindow::mainProgress(phase, percent);
  }
  void includeProgress(int percent) override {
    include.push_back(percent);
    ProgressWindow::includeProgress(percent);
  }
  std::vector<int> main;
  std::vector<int> include;
};

class ProgressOfARunTest : public IdeAppTest {
 protected:
  // Runs the file under the window on the desktop; returns it still shown.
  RecordingWindow* run(const std::string& name) {
    RecordingWindow* window = nullptr;
    h().call([&] {
      // The desktop owns the window; the raw pointer stays good while the window remains inserted.
      // The same window receives the run's progress reports.
      window = app().insertWindow(std::make_unique<RecordingWindow>());
      NoKeys keys;
      Assemble({path(name), false}, *window, keys);
    });
    return window;
  }
  // The 55 cells inside the frame, from column 1; row 3 holds the main bar and row 4 the include
  // bar.
  std::string bar(const ProgressWindow* window, int row) {
    const Point g = window->makeGlobal({1, row});
    return h().bytes(g.x, g.y, 55);
  }
  static std::string lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "        ADD #1, #2, $10\r\n";
    return text;
  }
};

TEST_F(ProgressOfARunTest, FewerThanFiftyLinesShowOnlyTheFinal100) {
  write("kurz.asm", lines(49));
  start();
  const RecordingWindow* window = run("kurz.asm");
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(window->main.empty());
  for (int percent : window->main) EXPECT_EQ(percent, 100);
  EXPECT_EQ(bar(window, 3), std::string(55, '\xB1'));
}

TEST_F(ProgressOfARunTest, LongerSourcesShowTheWayThere) {
  write("lang.asm", lines(400));
  start();
  const RecordingWindow* window = run("lang.asm");
  // A report every 50 lines makes 400 / 50 = 8 of them.
  ASSERT_GE(window->main.size(), 8u);
  EXPECT_LT(window->main.front(), 100);
  EXPECT_EQ(window->main.back(), 100);
}

TEST_F(ProgressOfARunTest, TheIncludeBarIsBlankedWhenTheFileEnds) {
  write("teil.asm", lines(120));
  write("haupt.asm", "        INCLUDE teil\r\n" + lines(10));
  start();
  const RecordingWindow* window = run("haupt.asm");
  EXPECT_EQ(window->include.size(), 2u);  // at lines 50 and 100
  EXPECT_EQ(bar(window, 4), std::string(55, ' '));
}

}  // namespace
}  // namespace varnel::test
