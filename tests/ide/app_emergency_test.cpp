// SIGHUP and SIGTERM: every changed text is written to an emergency copy, never over a file.
#include <csignal>

#include "ide/emergency_save.h"
#include "platform/termination_signal.h"
#include "tests/ide/app_fixture.h"
#include "ui/editor/file_editor.h"

namespace varnel::test {
namespace {

class EmergencyTest : public IdeAppTest {
 protected:
  bool exists(const std::string& name) const { return std::filesystem::exists(dir / name); }
  // Starts on `files`; the signal ends the loop instead of the test program.
  void startCatching(const std::vector<std::string>& files) {
    CatchTerminationSignals();
    TakeTerminationSignal();
    start(files);
    app().endBySignal = [this](int signal) { ended = signal; };
  }
  int ended = 0;
};

TEST_F(EmergencyTest, ASignalSavesEveryChangedTextBesideItsFileAndEndsTheProgram) {
  write("CHANGED.ASM", "old\r\n");
  write("KEPT.ASM", "kept\r\n");
  startCatching({"changed", "kept"});
  h().command(CmdNext);  // CHANGED.ASM in front
  h().type("new ");
  h().command(CmdNew);
  h().type("untitled");
  h().call([] { std::raise(SIGTERM); });
  EXPECT_EQ(ended, SIGTERM);
  EXPECT_EQ(read("CHANGED.ASM.SAV"), "new old\r\n");
  EXPECT_EQ(read("CHANGED.ASM"), "old\r\n");
  EXPECT_EQ(read("UNBEKANNT.SAV"), "untitled");
  EXPECT_FALSE(exists("KEPT.ASM.SAV"));
}

TEST_F(EmergencyTest, AnExistingCopyIsKeptAndTheNewOneTakesTheNextFreeName) {
  write("A.ASM", "a");
  write("A.ASM.SAV", "first copy");
  write("A.ASM.1.SAV", "second copy");
  std::filesystem::create_symlink(dir / "elsewhere", dir / "UNBEKANNT.SAV");
  startCatching({"a"});
  h().type("x");
  h().command(CmdNew);
  h().type("y");
  h().call([] { std::raise(SIGHUP); });
  EXPECT_EQ(ended, SIGHUP);
  EXPECT_EQ(read("A.ASM.SAV"), "first copy");
  EXPECT_EQ(read("A.ASM.1.SAV"), "second copy");
  EXPECT_EQ(read("A.ASM.2.SAV"), "xa");
  EXPECT_FALSE(exists("elsewhere"));
  EXPECT_EQ(read("UNBEKANNT.1.SAV"), "y");
}

TEST_F(EmergencyTest, ACopyWhoseDirectoryIsGoneGoesToTheCurrentDirectory) {
  std::filesystem::create_directory(dir / "sub");
  write("sub/B.ASM", "b");
  startCatching({"sub/b"});
  h().type("x");
  std::filesystem::remove_all(dir / "sub");
  h().call([] { std::raise(SIGTERM); });
  EXPECT_EQ(ended, SIGTERM);
  EXPECT_EQ(read("B.ASM.SAV"), "xb");
}

TEST_F(EmergencyTest, TheClipboardAndUnchangedTextsAreNotCopied) {
  startCatching({});
  h().command(CmdNew);
  h().type("abc");
  h().keys({Shift(Key::Home)});
  h().key(Ctrl(Key::Insert));  // the clipboard now holds a changed text
  h().key(Alt(Key::F3));
  h().key('n');  // do not save the untitled text
  h().call([] { std::raise(SIGTERM); });
  EXPECT_EQ(ended, SIGTERM);
  EXPECT_TRUE(std::filesystem::is_empty(dir));
}

}  // namespace
}  // namespace varnel::test
