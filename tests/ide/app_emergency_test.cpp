// The signals that end the program: every changed text is written to an emergency copy,
// never over a file, whatever view is open.
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <set>

#include "ide/emergency_save.h"
#include "ide/message_line.h"
#include "platform/termination_signal.h"
#include "tests/ide/app_fixture.h"
#include "tests/support/file_faults.h"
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
    app().endBySignal = [this](int signal, const std::vector<std::string>& written) {
      ended = signal;
      copies = written;
    };
  }
  int ended = 0;
  std::vector<std::string> copies;
};

TEST_F(EmergencyTest, EverySignalThatEndsTheProgramSavesEveryChangedTextBesideItsFileFirst) {
  for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM,
                           SIGPROF, SIGXCPU, SIGPWR, SIGIO}) {
    write("CHANGED.ASM", "old\r\n");
    write("KEPT.ASM", "kept\r\n");
    startCatching({"changed", "kept"});
    h().command(CmdNext);  // CHANGED.ASM in front
    h().type("new ");
    h().command(CmdNew);
    h().type("untitled");
    h().call([signal] { std::raise(signal); });
    EXPECT_EQ(ended, signal);
    EXPECT_EQ(read("CHANGED.ASM.SAV"), "new old\r\n") << signal;
    EXPECT_EQ(read("CHANGED.ASM"), "old\r\n") << signal;
    EXPECT_EQ(read("UNBEKANNT.SAV"), "untitled") << signal;
    EXPECT_FALSE(exists("KEPT.ASM.SAV")) << signal;
    EXPECT_EQ(copies, (std::vector<std::string>{path("UNBEKANNT.SAV"), path("CHANGED.ASM.SAV")}))
        << signal;
    finish();
    std::filesystem::remove(dir / "CHANGED.ASM.SAV");
    std::filesystem::remove(dir / "UNBEKANNT.SAV");
  }
}

// Every kind of modal view waits for input in a loop of its own: the signal is taken up there.
TEST_F(EmergencyTest, ASignalDuringAnyModalViewSavesTheCopiesAndEndsTheProgram) {
  struct Case {
    const char* what;
    std::function<void(Harness&)> open;
    const char* shown;  // what the view shows while it is open
  };
  const Case cases[] = {
      {"message box", [](Harness& h) { h.key(Alt(Key::F3)); }, "Sichern?"},
      {"file dialog", [](Harness& h) { h.key(Key::F3); },
       "Datei \xC3\x96"
       "ffnen"},
      {"save as", [](Harness& h) { h.command(CmdSaveAs); }, "Sichere Datei als"},
      {"find", [](Harness& h) { h.command(CmdFind); }, "Finde"},
      {"replace prompt",
       [](Harness& h) {
         h.command(CmdReplace);
         h.type("old");
         h.key(Key::Tab);
         h.type("neu");
         h.key(Key::Enter);
       },
       "Dieses Vorkommen ersetzen?"},
  };
  for (const Case& c : cases) {
    write("PROG.ASM", "old\r\n");
    startCatching({"prog"});
    h().type("x");
    h().key(Key::Home);
    c.open(h());
    ASSERT_TRUE(h().contains(c.shown)) << c.what << "\n" << h().screenText();
    h().call([] { std::raise(SIGTERM); });
    EXPECT_EQ(ended, SIGTERM) << c.what;
    EXPECT_EQ(read("PROG.ASM.SAV"), "xold\r\n") << c.what;
    finish();
    ended = 0;
    std::filesystem::remove(dir / "PROG.ASM.SAV");
  }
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

// A signal during a run stops it as Escape does (the object file untouched, the listing up to
// where it stopped), before the copies are made.
TEST_F(EmergencyTest, ASignalDuringAnAssemblyStopsItAndThenSavesTheCopies) {
  write("NOTES.ASM", "notes\r\n");
  write("PROG.ASM", "START: ADD #1, #2, X\r\n        EQU X $10\r\n");
  write("PROG.OBJ", "old object");
  startCatching({"notes", "prog"});
  h().command(CmdNext);  // NOTES.ASM in front
  h().type("my ");
  h().command(CmdNext);  // PROG.ASM in front
  h().call([this] {
    std::raise(SIGTERM);
    app().assemble(true);
  });
  EXPECT_EQ(ended, SIGTERM);
  EXPECT_EQ(app().messageLine().text(), "Benutzer-Abbruch");
  EXPECT_EQ(read("PROG.OBJ"), "old object");
  EXPECT_EQ(read("NOTES.ASM.SAV"), "my notes\r\n");
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.insert(entry.path().filename());
  EXPECT_EQ(names, (std::set<std::string>{"NOTES.ASM", "NOTES.ASM.SAV", "PROG.ASM", "PROG.BAK",
                                          "PROG.LST", "PROG.OBJ"}));
}

// A place beside the file that takes no copy leaves nothing there, and the copy goes to the
// current directory.
TEST_F(EmergencyTest, ACopyWhoseDirectoryTakesNoneGoesWholeToTheCurrentDirectory) {
  struct Case {
    const char* what;
    std::function<void(FileFaults&)> arrange;
  };
  const Case cases[] = {
      {"directory gone", [this](FileFaults&) { std::filesystem::remove_all(dir / "sub"); }},
      {"disk full", [](FileFaults& faults) { faults.fail(FileStep::Write, 1, ENOSPC); }},
      {"sync fails", [](FileFaults& faults) { faults.fail(FileStep::Sync, 1, EIO); }},
  };
  for (const Case& c : cases) {
    std::filesystem::create_directories(dir / "sub");
    {
      FileFaults faults;
      c.arrange(faults);
      EXPECT_EQ(WriteEmergencyCopy(path("sub/B.ASM"), "xb"), path("B.ASM.SAV")) << c.what;
    }
    EXPECT_EQ(read("B.ASM.SAV"), "xb") << c.what;
    EXPECT_TRUE(!std::filesystem::exists(dir / "sub") || std::filesystem::is_empty(dir / "sub"))
        << c.what;
    std::filesystem::remove(dir / "B.ASM.SAV");
  }
}

TEST_F(EmergencyTest, WhereTheCurrentDirectoryTakesNoneEitherTheCopyGoesHome) {
  std::filesystem::create_directories(dir / "home");
  const char* home = std::getenv("HOME");
  const std::string previous = home ? home : "";
  setenv("HOME", path("home").c_str(), 1);
  {
    FileFaults faults;
    faults.fail(FileStep::Write, 1, ENOSPC).fail(FileStep::Open, 2, ENOSPC);  // beside, here
    EXPECT_EQ(WriteEmergencyCopy(path("B.ASM"), "xb"), path("home/B.ASM.SAV"));
  }
  if (home)
    setenv("HOME", previous.c_str(), 1);
  else
    unsetenv("HOME");
  EXPECT_EQ(read("home/B.ASM.SAV"), "xb");
  EXPECT_FALSE(exists("B.ASM.SAV"));
}

TEST_F(EmergencyTest, ANameTooLongForACopyGetsAShortenedOne) {
  const std::string base(250, 'L');
  struct Case {
    std::string existing;  // copies there already
    std::string expected;
  };
  const Case cases[] = {
      {"", base.substr(0, 250) + "~.SAV"},
      {base.substr(0, 250) + "~.SAV", base.substr(0, 248) + "~.1.SAV"},
  };
  for (const Case& c : cases) {
    if (!c.existing.empty()) write(c.existing, "earlier");
    EXPECT_EQ(WriteEmergencyCopy(path(base + ".ASM"), "text"), path(c.expected));
    EXPECT_EQ(read(c.expected), "text");
  }
}

TEST_F(EmergencyTest, ACopyIsNoMoreReadableThanItsFile) {
  write("SECRET.ASM", "secret");
  std::filesystem::permissions(
      path("SECRET.ASM"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  ASSERT_EQ(WriteEmergencyCopy(path("SECRET.ASM"), "more secret"), path("SECRET.ASM.SAV"));
  struct stat info {};
  ASSERT_EQ(stat(path("SECRET.ASM.SAV").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// A copy that cannot go beside its file lands where others may read it (the temporary
// directory): there it is readable by its owner only.
TEST_F(EmergencyTest, ACopyAwayFromItsFileIsReadableByItsOwnerOnly) {
  std::filesystem::create_directories(dir / "sub");
  write("sub/OPEN.ASM", "open");
  std::filesystem::permissions(path("sub/OPEN.ASM"), std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::owner_write |
                                                         std::filesystem::perms::others_read);
  const mode_t mask = umask(0);
  std::string written;
  {
    FileFaults faults;
    faults.fail(FileStep::Write, 1, ENOSPC);  // beside its file
    written = WriteEmergencyCopy(path("sub/OPEN.ASM"), "text");
  }
  umask(mask);
  ASSERT_EQ(written, path("OPEN.ASM.SAV"));
  struct stat info {};
  ASSERT_EQ(stat(written.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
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
