// The environment's German file and directory dialogs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ide/file_dialogs.h"
#include "tests/support/budget_scope.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/ui_app_fixture.h"
#include "ui/controls/file_dialog.h"
#include "ui/controls/history_store.h"
#include "ui/core/framework_state.h"

namespace varnel::test {
namespace {

class IdeDialogsTest : public ::testing::Test {
 protected:
  IdeDialogsTest() { ResetFrameworkState(); }
  ~IdeDialogsTest() override { ResetFrameworkState(); }

  void open(std::string preset = {}) {
    name = std::move(preset);
    // The call comes back while the dialog is still open and waiting for keys. The result is
    // written when the dialog ends, which is why it and the name are members and not locals, and
    // why a result of 0 means still open.
    h.call([this] { result = RunOpenFileDialog(name); });
  }
  void saveAs(std::string preset) {
    name = std::move(preset);
    h.call([this] { result = RunSaveAsDialog(name); });
  }
  void changeDir() {
    h.call([this] { result = RunChangeDirDialog(); });
  }
  // Cells of the dialog in front, from its own top-left corner (49 x 19 or 48 x 18, centred).
  std::string at(int x, int y, int length, int width = 49, int height = 19) const {
    // For 49 x 19 this gives left (80 - 49) / 2 = 15 and top 1 + (23 - 19) / 2 = 3; the 1 skips
    // the screen's top row.
    const int left = (80 - width) / 2, top = 1 + (23 - height) / 2;
    return h.bytes(left + x, top + y, length);
  }
  // Uses the corner of the 49 x 19 dialogs, so it does not fit the directory dialog.
  std::uint8_t attributeAt(int x, int y) const { return h.attribute(15 + x, 3 + y); }
  void enter(const std::string& text) {
    h.type(text);
    h.key(Key::Enter);
  }

  // Members are destroyed in reverse order: the harness goes first, then the current directory is
  // given back, and the scratch directory is removed last.
  ScratchDirectory dir;
  CurrentDirectory here{dir.path()};
  Harness h{80, 25};
  TestApp& app = h.launch<TestApp>();
  std::string name;
  Command result = 0;
};

TEST_F(IdeDialogsTest, TheOpenDialogLooksAsTabled) {
  dir.file("prog.asm");
  open();
  // The literal is split because f is a hex digit and would otherwise be read as part of the
  // escape.
  EXPECT_EQ(at(17, 0, 16),
            " Datei \x99"
            "ffnen \xCD\xCD");
  EXPECT_EQ(at(2, 2, 5), " Name");
  EXPECT_EQ(at(2, 5, 8), " Dateien");  // the whole word: the label is as wide as its text
  EXPECT_EQ(at(3, 3, 7), " *.ASM ");
  EXPECT_EQ(at(35, 3, 10),
            "  \x99"
            "ffnen  ");
  EXPECT_EQ(at(35, 6, 10), "   Asm    ");
  EXPECT_EQ(at(35, 9, 10), "   Lst    ");
  EXPECT_EQ(at(35, 12, 10), " Abbruch  ");
  EXPECT_EQ(at(35, 15, 10), std::string(10, ' '));
  // The default button has a face of its own; the other two share theirs.
  const std::uint8_t defaultFace = attributeAt(36, 3);
  EXPECT_NE(defaultFace, attributeAt(36, 6));
  EXPECT_EQ(attributeAt(36, 6), attributeAt(36, 9));
  // One leading blank, the directory with its slash, and the 5 characters of the wildcards.
  EXPECT_EQ(at(1, 16, 1 + static_cast<int>(dir.slashed().size()) + 5),
            " " + dir.slashed() + "*.ASM");
  EXPECT_EQ(at(1, 17, 10), " prog.asm ");
  h.key(Key::Escape);
  EXPECT_EQ(result, CmdCancel);
  EXPECT_EQ(name, "");
}

TEST_F(IdeDialogsTest, LstAndAsmSwitchTheListAndKeepTheDialogOpen) {
  dir.file("a.asm");
  dir.file("b.lst");
  dir.file("C.LST");
  open();
  h.key(Alt('L'));
  EXPECT_EQ(result, 0);
  EXPECT_EQ(at(3, 3, 7), " *.LST ");
  // Names are sorted without regard to case, since by bytes C.LST would come before b.lst; the
  // parent directory follows the files.
  EXPECT_EQ(at(3, 6, 7), " b.lst ");
  EXPECT_EQ(at(3, 7, 7), " C.LST ");
  EXPECT_EQ(at(3, 8, 6), " ../  ");
  EXPECT_NE(at(1, 16, 47).find(dir.slashed() + "*.LST"), std::string::npos);
  h.key(Alt('A'));
  EXPECT_EQ(result, 0);
  EXPECT_EQ(at(3, 3, 7), " *.ASM ");
  EXPECT_EQ(at(3, 6, 7), " a.asm ");
}

TEST_F(IdeDialogsTest, LstListsTheDirectoryTheDialogIsIn) {
  dir.file("top.lst");
  dir.file("sub/inner.lst");
  open();
  // Entering a directory's name moves the dialog there and keeps it open, so the switch to
  // listings must show inner.lst and not top.lst.
  enter("sub");
  h.key(Alt('L'));
  EXPECT_EQ(at(3, 6, 11), " inner.lst ");
  EXPECT_NE(at(1, 16, 47).find(dir.at("sub/*.LST")), std::string::npos);
}

struct TypedCase {
  const char* typed;
  const char* chosen;
};

TEST_F(IdeDialogsTest, ANameWithoutExtensionTakesTheWildcards) {
  dir.file("OLD.LST");
  // The added extension follows the case of what was typed, but a file that already exists keeps
  // its own spelling: old gives OLD.LST. A name with an extension stays as it is.
  const TypedCase cases[] = {
      {"test", "test.lst"}, {"TEST", "TEST.LST"}, {"old", "OLD.LST"}, {"x.txt", "x.txt"}};
  for (const TypedCase& c : cases) {
    open();
    h.key(Alt('L'));
    enter(c.typed);
    EXPECT_EQ(result, CmdFileOpen);
    EXPECT_EQ(name, dir.at(c.chosen));
  }
  // A new dialog starts with the source wildcards again, whatever the one before was switched to.
  open();
  enter("test");
  EXPECT_EQ(name, dir.at("test.asm"));
}

TEST_F(IdeDialogsTest, TheInfoRowOfADirectorySaysDirectoryWithAGermanMonth) {
  dir.directory("sub");
  dir.touch("sub", 2025, 3, 9, 14, 30);
  open();
  h.key(Key::Tab);
  h.key(Key::Down);  // past ".." to "sub/"
  EXPECT_EQ(at(1, 17, 42), " sub          Directory  9.M\x84r 2025  14:30");
}

TEST_F(IdeDialogsTest, ErrorsAreInGerman) {
  open();
  enter("nirgends/x");
  EXPECT_TRUE(h.contains("Falsches Laufwerk oder Verzeichnis."));
  h.key(Key::Enter);
  // The character is an a with umlaut, two bytes in UTF-8, so 130 of them make 260 bytes, more
  // than the 255 that common file systems allow for a name.
  enter(std::string(130, '\x84'));
  EXPECT_TRUE(h.contains("Falser Dateiname."));
  h.key(Key::Enter);
  // Both errors left the dialog open.
  EXPECT_EQ(result, 0);
}

TEST_F(IdeDialogsTest, TooManyFilesWarnsInGerman) {
  for (int i = 0; i < 30; ++i) dir.file("f" + std::to_string(i) + ".asm");
  const std::size_t before = HeapFree();
  std::size_t dialogCost = 0;
  {
    // Built without reading the directory, so the difference in free heap is the cost of the
    // dialog alone. The block ends the probe before the budget is set.
    FileDialog probe("*.ASM", "Datei", "~N~ame", FileDialogFlag::NoLoadDirectory | 0x62, 100);
    dialogCost = before - HeapFree();
  }
  // Leaves room for the dialog, the application's low memory reserve, some slack and five entries,
  // so the thirty files cannot all be loaded.
  BudgetScope budget(dialogCost + app.lowMemoryBytes + 4096 +
                     5 * EntryCharge(DirectoryEntry{"f10.asm"}));
  open();
  EXPECT_TRUE(h.contains("Zu viele Dateien."));
  EXPECT_TRUE(h.contains("Warning"));
  h.key(Key::Enter);
  // The warning does not end the dialog.
  EXPECT_TRUE(h.contains("Datei Öffnen"));
}

TEST_F(IdeDialogsTest, SaveAsStartsWithTheNameAndGivesItBack) {
  const std::string file = dir.at("prog.asm");
  saveAs(file);
  EXPECT_EQ(at(15, 0, 21), " Sichere Datei als \xCD\xCD");
  EXPECT_EQ(at(35, 3, 10), "    OK    ");
  EXPECT_EQ(at(35, 6, 10), " Abbruch  ");
  EXPECT_EQ(at(35, 9, 10), std::string(10, ' '));
  // The field shows 28 cells and the path may be longer, so just its end is looked for.
  EXPECT_NE(at(3, 3, 28).find("/prog.asm"), std::string::npos);
  h.key(Key::Enter);
  EXPECT_EQ(result, CmdFileOpen);
  EXPECT_EQ(name, file);
  EXPECT_EQ(History().at(101, 0), file);
}

TEST_F(IdeDialogsTest, SaveAsOntoAFileSpeltInAnotherCaseAsksToo) {
  dir.file("other.asm", "kept");
  // Answers with a name that differs from the existing file in case alone, which must still bring
  // the question about overwriting.
  saveAs(dir.at("prog.asm"));
  enter("OTHER.ASM");
  EXPECT_TRUE(h.contains("existiert bereits. Überschreiben?")) << h.screenText();
  h.key(Alt('N'));
  EXPECT_EQ(result, CmdCancel);
  // Refusing to overwrite leaves the caller's name as it was, not as typed.
  EXPECT_EQ(name, dir.at("prog.asm"));
}

TEST_F(IdeDialogsTest, TheDirectoryDialogIsGerman) {
  dir.directory("sub");
  changeDir();
  // The directory dialog is 48 x 18, so its corner has to be worked out from that size.
  auto atDir = [this](int x, int y, int n) { return at(x, y, n, 48, 18); };
  EXPECT_EQ(atDir(13, 0, 22), " Verzeichnis wechseln ");
  EXPECT_EQ(atDir(2, 2, 16), " Verzeichnisname");
  EXPECT_EQ(atDir(2, 5, 16), " Verzeichnisbaum");
  EXPECT_EQ(atDir(35, 6, 9), "   OK    ");
  EXPECT_EQ(atDir(35, 9, 9),
            " \x8E"
            "ndern  ");
  EXPECT_EQ(atDir(35, 12, 9),
            " Zur\x81"
            "ck  ");
  EXPECT_EQ(atDir(35, 15, 9), std::string(9, ' '));
  EXPECT_NE(atDir(3, 6, 29).find("Laufwerke"), std::string::npos);
}

TEST_F(IdeDialogsTest, ANonexistentPathIsRefusedAndCancelLeavesTheDirectory) {
  changeDir();
  enter("/nirgends/gar/nicht");
  EXPECT_TRUE(h.contains("Falsches Verzeichnis."));
  h.key(Key::Enter);
  EXPECT_EQ(result, 0);
  h.key(Key::Escape);
  EXPECT_EQ(result, CmdCancel);
  // Neither the refused path nor the cancel moved the process out of the scratch directory.
  EXPECT_EQ(std::filesystem::current_path().string(), dir.path());
}

}  // namespace
}  // namespace varnel::test
