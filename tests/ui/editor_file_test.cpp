// Reading and writing editor files: size limit, read errors, backups, create and write errors.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "tests/support/as_ordinary_user.h"
#include "tests/support/file_contents.h"
#include "tests/support/scratch_directory.h"
#include "tests/ui/editor_file_size_limit.h"
#include "ui/editor/text_file.h"

namespace varnel::test {
namespace {

namespace fs = std::filesystem;

class TextFileTest : public testing::Test {
 protected:
  std::string path(const std::string& name) const { return dir.at(name); }

  // The names in the directory, to see that no temporary file is left.
  std::set<std::string> names() const {
    std::set<std::string> out;
    for (const auto& entry : fs::directory_iterator(dir.path()))
      out.insert(entry.path().filename());
    return out;
  }

  ScratchDirectory dir;
};

TEST_F(TextFileTest, LoadKeepsBytesAndLineBreaksAsTheyAre) {
  const std::string content = "A\r\nB\n\x84\x94\x81\r\n";
  WriteFile(path("prog.asm"), content);
  std::string text;
  EXPECT_EQ(LoadTextFile(path("prog.asm"), 65520, text), LoadResult::Ok);
  EXPECT_EQ(text, content);
}

TEST_F(TextFileTest, LoadRejectsMissingFilesDirectoriesAndFilesOverTheLimit) {
  std::string text = "old";
  EXPECT_EQ(LoadTextFile(path("missing.asm"), 65520, text), LoadResult::ReadError);
  EXPECT_EQ(text, "");
  EXPECT_EQ(LoadTextFile(dir.path(), 65520, text), LoadResult::ReadError);
  WriteFile(path("big.asm"), std::string(65521, 'x'));
  EXPECT_EQ(LoadTextFile(path("big.asm"), 65520, text), LoadResult::TooLarge);
  EXPECT_EQ(text, "");
  WriteFile(path("full.asm"), std::string(65520, 'x'));
  EXPECT_EQ(LoadTextFile(path("full.asm"), 65520, text), LoadResult::Ok);
  EXPECT_EQ(text.size(), 65520u);
}

TEST_F(TextFileTest, SavingTwiceLeavesThePreviousContentsInTheBackup) {
  const std::string name = path("PROG.ASM");
  ASSERT_EQ(SaveTextFile(name, "first", true), SaveResult::Ok);
  EXPECT_FALSE(fs::exists(path("PROG.BAK")));
  ASSERT_EQ(SaveTextFile(name, "second", true), SaveResult::Ok);
  ASSERT_EQ(SaveTextFile(name, "third", true), SaveResult::Ok);
  EXPECT_EQ(ReadFile(name), "third");
  EXPECT_EQ(ReadFile(path("PROG.BAK")), "second");
}

TEST_F(TextFileTest, BackupNameTakesTheCaseOfTheBaseNameAndCanBeSwitchedOff) {
  WriteFile(path("prog.asm"), "old");
  ASSERT_EQ(SaveTextFile(path("prog.asm"), "new", true), SaveResult::Ok);
  EXPECT_EQ(ReadFile(path("prog.bak")), "old");
  ASSERT_EQ(SaveTextFile(path("prog.asm"), "newer", false), SaveResult::Ok);
  EXPECT_EQ(ReadFile(path("prog.bak")), "old");
}

TEST_F(TextFileTest, SavingABackupFileItselfKeepsTheFile) {
  WriteFile(path("old.bak"), "x");
  ASSERT_EQ(SaveTextFile(path("old.bak"), "y", true), SaveResult::Ok);
  EXPECT_EQ(ReadFile(path("old.bak")), "y");
}

TEST_F(TextFileTest, CreateFailsWhereNoFileCanBeMade) {
  EXPECT_EQ(SaveTextFile(path("nodir/prog.asm"), "x", true), SaveResult::CreateError);
  fs::create_directory(path("sub.asm"));
  EXPECT_EQ(SaveTextFile(path("sub.asm"), "x", false), SaveResult::CreateError);
  // A directory nobody can create files in, root included.
  if (fs::exists("/proc/self")) {
    EXPECT_EQ(SaveTextFile("/proc/varnel-editor-test.asm", "x", true), SaveResult::CreateError);
  }
}

TEST_F(TextFileTest, ReadOnlyFileIsACreateErrorAndKeepsItsContents) {
  WriteFile(path("prog.asm"), "old");
  fs::permissions(path("prog.asm"), fs::perms::owner_read | fs::perms::group_read);
  EXPECT_EQ(SaveTextFile(path("prog.asm"), "new", true), SaveResult::CreateError);
  EXPECT_EQ(ReadFile(path("prog.asm")), "old");
  EXPECT_EQ(names(), (std::set<std::string>{"prog.asm"}));
}

TEST_F(TextFileTest, CreateFailsForAReadOnlyFileInAReadOnlyDirectoryAndKeepsIt) {
  WriteFile(path("prog.asm"), "old");
  // Readable by all, writable by none: root would write anyway, so an ordinary user saves.
  fs::permissions(path("prog.asm"),
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec |
                                  fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  EXPECT_TRUE(AsOrdinaryUser(
      [&] { return SaveTextFile(path("prog.asm"), "new", true) == SaveResult::CreateError; }));
  EXPECT_EQ(ReadFile(path("prog.asm")), "old");
  EXPECT_EQ(names(), (std::set<std::string>{"prog.asm"}));
}

TEST_F(TextFileTest, FullDiskLeavesTheFileAndItsBackupAsTheyWere) {
  WriteFile(path("prog.asm"), "old");
  WriteFile(path("prog.bak"), "older");
  {
    FileSizeLimit limit(1000);
    EXPECT_EQ(SaveTextFile(path("prog.asm"), std::string(5000, 'x'), true), SaveResult::WriteError);
  }
  EXPECT_EQ(ReadFile(path("prog.asm")), "old");
  EXPECT_EQ(ReadFile(path("prog.bak")), "older");
  EXPECT_EQ(names(), (std::set<std::string>{"prog.asm", "prog.bak"}));
}

TEST_F(TextFileTest, TextPastTheFileSizeLimitFailsWithoutEndingTheProgram) {
  WriteFile(path("prog.asm"), std::string(3000, 'o'));
  {
    FileSizeLimit limit(2000, false);  // the signal as a program gets it
    EXPECT_EQ(SaveTextFile(path("prog.asm"), std::string(2500, 'n'), true), SaveResult::WriteError);
    EXPECT_EQ(SaveTextFile(path("prog.asm"), "new", true), SaveResult::Ok);
  }
  EXPECT_EQ(ReadFile(path("prog.asm")), "new");
}

TEST_F(TextFileTest, FullDiskWhileTheBackupIsMadeStillSavesTheText) {
  WriteFile(path("prog.asm"), std::string(3000, 'o'));
  {
    FileSizeLimit limit(2000);  // the new text fits, the old one no longer does
    EXPECT_EQ(SaveTextFile(path("prog.asm"), "new", true), SaveResult::Ok);
  }
  EXPECT_EQ(ReadFile(path("prog.asm")), "new");
  EXPECT_EQ(names(), (std::set<std::string>{"prog.asm"}));
}

TEST_F(TextFileTest, DeviceAsTargetIsACreateErrorAndStaysUntouched) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  EXPECT_EQ(SaveTextFile("/dev/full", "x", false), SaveResult::CreateError);
}

TEST_F(TextFileTest, FailedCreateLeavesNothingBehind) {
  WriteFile(path("prog.asm"), "old");
  fs::create_directory(path("sub.asm"));
  EXPECT_EQ(SaveTextFile(path("sub.asm"), "x", true), SaveResult::CreateError);
  EXPECT_EQ(names(), (std::set<std::string>{"prog.asm", "sub.asm"}));
  EXPECT_TRUE(fs::is_empty(path("sub.asm")));
}

TEST_F(TextFileTest, PermissionBitsStayAndTheBackupKeepsThem) {
  WriteFile(path("prog.asm"), "old");
  fs::permissions(path("prog.asm"), fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_EQ(SaveTextFile(path("prog.asm"), "new", true), SaveResult::Ok);
  const auto bits = fs::perms::all;
  EXPECT_EQ(fs::status(path("prog.asm")).permissions() & bits,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(fs::status(path("prog.bak")).permissions() & bits,
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(TextFileTest, SymbolicLinkStaysAndItsFileIsReplaced) {
  fs::create_directory(path("real"));
  WriteFile(path("real/target.asm"), "old");
  fs::create_symlink("real/target.asm", path("link.asm"));
  ASSERT_EQ(SaveTextFile(path("link.asm"), "new", true), SaveResult::Ok);
  EXPECT_TRUE(fs::is_symlink(path("link.asm")));
  EXPECT_EQ(ReadFile(path("real/target.asm")), "new");
  EXPECT_EQ(ReadFile(path("link.bak")), "old");  // beside the name the text was saved under
  EXPECT_EQ(names(), (std::set<std::string>{"link.asm", "link.bak", "real"}));
}

TEST_F(TextFileTest, BackupNameThatIsALinkIsNotWrittenThrough) {
  WriteFile(path("other.txt"), "not to be touched");
  fs::create_symlink(path("other.txt"), path("prog.bak"));
  WriteFile(path("prog.asm"), "old");
  ASSERT_EQ(SaveTextFile(path("prog.asm"), "new", true), SaveResult::Ok);
  EXPECT_EQ(ReadFile(path("prog.asm")), "new");
  EXPECT_EQ(ReadFile(path("other.txt")), "not to be touched");
  EXPECT_TRUE(fs::is_symlink(path("prog.bak")));
}

TEST_F(TextFileTest, FileChangedOrGoneSinceLoadingLosesNothing) {
  WriteFile(path("prog.asm"), "theirs");  // written by someone else after the text was loaded
  ASSERT_EQ(SaveTextFile(path("prog.asm"), "mine", true), SaveResult::Ok);
  EXPECT_EQ(ReadFile(path("prog.bak")), "theirs");
  fs::remove(path("prog.asm"));
  ASSERT_EQ(SaveTextFile(path("prog.asm"), "again", true), SaveResult::Ok);
  EXPECT_EQ(ReadFile(path("prog.asm")), "again");
  EXPECT_EQ(ReadFile(path("prog.bak")), "theirs");
}

TEST_F(TextFileTest, BackupReplacesOnlyTheLastExtension) {
  WriteFile(path("prog.v2.asm"), "two");
  WriteFile(path("prog.asm"), "one");
  ASSERT_EQ(SaveTextFile(path("prog.v2.asm"), "2", true), SaveResult::Ok);
  ASSERT_EQ(SaveTextFile(path("prog.asm"), "1", true), SaveResult::Ok);
  EXPECT_EQ(ReadFile(path("prog.v2.bak")), "two");
  EXPECT_EQ(ReadFile(path("prog.bak")), "one");
  WriteFile(path("PROG.V3.ASM"), "three");
  ASSERT_EQ(SaveTextFile(path("PROG.V3.ASM"), "3", true), SaveResult::Ok);
  EXPECT_EQ(ReadFile(path("PROG.V3.BAK")), "three");
}

TEST_F(TextFileTest, EveryByteAndEndlessLinesComeBackAsTheyWere) {
  std::string content;
  while (content.size() < 65520) content += static_cast<char>(content.size() * 7 % 256);
  WriteFile(path("binary.asm"), content);
  std::string text;
  ASSERT_EQ(LoadTextFile(path("binary.asm"), 65520, text), LoadResult::Ok);
  EXPECT_EQ(text, content);
  ASSERT_EQ(SaveTextFile(path("binary.asm"), text, true), SaveResult::Ok);
  EXPECT_EQ(ReadFile(path("binary.asm")), content);
  EXPECT_EQ(ReadFile(path("binary.bak")), content);
}

}  // namespace
}  // namespace varnel::test
