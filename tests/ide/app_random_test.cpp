// Random keys, mouse events, commands and resizes against the whole environment: nothing may
// crash or hang, and a file an unchanged window shows always holds that window's text.
// VARNEL_RANDOM_SECONDS makes a longer run (a minute: 60); the default is a bounded count.
#include <cstdlib>
#include <map>
#include <set>

#include "ide/commands.h"
#include "ide/german_editor_dialog.h"
#include "platform/file_names.h"
#include "tests/ide/app_fixture.h"
#include "tests/support/random_events.h"
#include "ui/editor/file_editor.h"

namespace varnel::test {
namespace {

// clang-format off
const RandomInput Input{
    .keys = AroundEditingKeys(
        {'a', 'Z', ' ', ';', 132, '1'},
        {Ctrl('Y'), Key::F2, Key::F3, Key::F5, Key::F6, Shift(Key::F6), Key::F9, Ctrl(Key::F9),
         Ctrl(Key::F5), Key::F10, Alt('D'), Alt('B'), Alt('S'), Alt('F'), Alt('A'), Alt('X'),
         Alt(Key::F3), Shift(Key::Delete), Shift(Key::Insert), Ctrl(Key::Insert),
         Ctrl(Key::Delete), 'n', 'j', 'y', 'l', 'b'}),
    .commands = {CmdTile, CmdCascade, CmdNext, CmdPrev, CmdZoom, CmdClose, CmdNew, CmdOpen, CmdSave,
                 CmdSaveAs, CmdShowClipboard, CmdFind, CmdReplace, CmdSearchAgain, CmdDosShell,
                 CmdOk, CmdCancel, CmdAssemble, CmdAssembleListing},
    .keyTenths = 5};
// clang-format on

class RandomRun : public IdeAppTest {
 protected:
  std::set<std::string> unsure;

  IdeApplication& launch() {
    IdeApplication& a = start({"eins", "zwei"}, 80, 25);
    a.shell = [] {};
    // Texts whose file another window may have written since are not compared: "No" to
    // saving marks a text unchanged though the close may not happen (a later window cancels
    // the quit), and "save as" may write over a file another window shows.
    SetEditorDialog([this](const EditorDialogRequest& request) {
      const Command answer = GermanEditorDialog(request);
      if (const auto* ask = std::get_if<EditorAsk::SaveModified>(&request); ask && answer == CmdNo)
        unsure.insert(ask->fileName);
      if (const auto* ask = std::get_if<EditorAsk::SaveAs>(&request); ask && answer != CmdCancel)
        unsure.insert(ExpandFileName(ask->fileName));
      return answer;
    });
    return a;
  }

  // A window whose text is unchanged shows what its file holds (unless another window may
  // have written the file since: one that showed the same file, or one of the cases above).
  void checkSavedFiles() {
    std::map<std::string, int> shown;
    for (EditorWindow* w : windows())
      if (++shown[w->editor()->fileName()] > 1) unsure.insert(w->editor()->fileName());
    for (EditorWindow* w : windows()) {
      const FileEditor& e = *w->editor();
      if (e.fileName().empty() || e.modified() || unsure.count(e.fileName())) continue;
      if (!std::filesystem::is_regular_file(e.fileName())) continue;
      EXPECT_EQ(read(e.fileName()), e.text()) << e.fileName();
    }
  }
};

TEST_F(RandomRun, RandomInputCrashesNothingAndKeepsEverySavedFileIntact) {
  write("EINS.ASM", "; eins\r\nSTART: ADD TR HF 1, 2, $10\r\n");
  write("ZWEI.ASM", "; zwei\r\n");
  const char* seconds = std::getenv("VARNEL_RANDOM_SECONDS");
  const auto until =
      std::chrono::steady_clock::now() + std::chrono::seconds(seconds ? std::atoi(seconds) : 0);
  const int count = seconds ? 1 << 30 : 20000;
  launch();
  std::mt19937 rng(11);
  for (int i = 0; i < count; ++i) {
    if (seconds && std::chrono::steady_clock::now() > until) break;
    if (h().ended()) launch();
    h().send(RandomEvent(rng, {h().width(), h().height()}, Input));
    // The directory dialog may change the current directory: the run stays in its own.
    if (std::filesystem::current_path() != dir) std::filesystem::current_path(dir);
    if (i % 200 == 199) {
      std::uniform_int_distribution<int> width(1, 130), height(1, 45);
      h().resize(width(rng), height(rng));
    } else if (i % 200 == 99) {
      h().resize(80, 25);
    }
    if (i % 10 == 0 && !h().ended()) checkSavedFiles();
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace varnel::test
