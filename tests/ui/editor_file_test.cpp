// Reading and writing editor files: size limit, read errors, backups, create and write errors.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "platform/buffered_file.h"
#include "tests/support/as_ordinary_user.h"
#include "tests/support/file_contents.h"
#include "tests/support/file_faults.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/small_disk.h"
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

TEST_F(TextFileTest, ANearlyFullDiskStillTakesTheBackupForTheBackupCopiesNoData) {
  WriteFile(path("prog.asm"), std::string(3000, 'o'));
  {
    FileSizeLimit limit(2000);  // the new text fits, a copy of the old one would not
    EXPECT_EQ(SaveTextFile(path("prog.asm"), "new", true), SaveResult::Ok);
  }
  EXPECT_EQ(ReadFile(path("prog.asm")), "new");
  EXPECT_EQ(ReadFile(path("prog.bak")), std::string(3000, 'o'));
  EXPECT_EQ(names(), (std::set<std::string>{"prog.asm", "prog.bak"}));
}

// Each step of a save that can fail, made to fail: the file and its backup stay as they were,
// no temporary is left, and the failure is reported. A failed rename of the file also shows
// that the backup is committed only after it.
TEST_F(TextFileTest, ASaveFailingAtAnyStepKeepsTheFileAndItsBackup) {
  struct Case {
    const char* what;
    std::vector<std::pair<FileStep, int>> failing;  // step and which call of it
    SaveResult result;
  };
  const Case cases[] = {
      {"the temporary cannot be created", {{FileStep::Open, 1}}, SaveResult::CreateError},
      {"the text's write", {{FileStep::Write, 1}}, SaveResult::WriteError},
      {"the sync", {{FileStep::Sync, 1}}, SaveResult::WriteError},
      {"the rename of the file", {{FileStep::Rename, 1}}, SaveResult::WriteError},
      {"no link and no room for a copy",
       {{FileStep::Link, 1}, {FileStep::Write, 2}},
       SaveResult::WriteError},
      {"no link and a copy that cannot be read",
       {{FileStep::Link, 1}, {FileStep::Read, 1}},
       SaveResult::WriteError},
  };
  for (const Case& c : cases) {
    WriteFile(path("prog.asm"), "old");
    WriteFile(path("prog.bak"), "older");
    {
      FileFaults faults;
      for (const auto& [step, nth] : c.failing) faults.fail(step, nth, EIO);
      EXPECT_EQ(SaveTextFile(path("prog.asm"), "new", true), c.result) << c.what;
    }
    EXPECT_EQ(ReadFile(path("prog.asm")), "old") << c.what;
    EXPECT_EQ(ReadFile(path("prog.bak")), "older") << c.what;
    EXPECT_EQ(names(), (std::set<std::string>{"prog.asm", "prog.bak"})) << c.what;
  }
}

TEST_F(TextFileTest, RootSavingAnotherUsersFileKeepsItsOwnerAndGroup) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  constexpr uid_t nobody = 65534;
  WriteFile(path("prog.asm"), "old");
  ASSERT_EQ(chown(path("prog.asm").c_str(), nobody, nobody), 0);
  ASSERT_EQ(SaveTextFile(path("prog.asm"), "new", true), SaveResult::Ok);
  struct stat info {};
  ASSERT_EQ(stat(path("prog.asm").c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, nobody);
  EXPECT_EQ(info.st_gid, nobody);
  EXPECT_EQ(ReadFile(path("prog.asm")), "new");
  EXPECT_EQ(ReadFile(path("prog.bak")), "old");
}

// Files a replacement would change in more than their contents are written in place, after
// their backup is on the disk: the file stays the same file.
TEST_F(TextFileTest, AFileARenameWouldChangeIsWrittenInPlaceAfterItsBackup) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    bool backup;
    bool asOrdinaryUser;
  };
  const Case cases[] = {
      {"a second name", [&] { fs::create_hard_link(path("prog.asm"), path("other.asm")); }, true,
       false},
      // root's file, writable by all, in a directory all may write
      {"another owner",
       [&] {
         fs::permissions(path("prog.asm"), fs::perms::all & ~fs::perms::owner_exec &
                                               ~fs::perms::group_exec & ~fs::perms::others_exec);
         fs::permissions(dir.path(), fs::perms::all);
       },
       true, true},
      // a writable file in a directory that takes no new file, without backups
      {"a closed directory",
       [&] {
         fs::permissions(path("prog.asm"), fs::perms::owner_all | fs::perms::group_all |
                                               fs::perms::others_read | fs::perms::others_write);
         fs::permissions(dir.path(),
                         fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
       },
       false, true},
      // the same with a backup of the user's own there already, which takes the old text
      {"a closed directory with a backup",
       [&] {
         fs::permissions(path("prog.asm"), fs::perms::owner_all | fs::perms::group_all |
                                               fs::perms::others_read | fs::perms::others_write);
         WriteFile(path("prog.bak"), "a much older text");
         EXPECT_EQ(chown(path("prog.bak").c_str(), 65534, 65534), 0);
         fs::permissions(dir.path(),
                         fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
       },
       true, true},
  };
  for (const Case& c : cases) {
    if (c.asOrdinaryUser && geteuid() != 0) continue;  // needs a file of root's
    fs::permissions(dir.path(), fs::perms::owner_all);
    for (const auto& entry : fs::directory_iterator(dir.path())) fs::remove(entry.path());
    WriteFile(path("prog.asm"), "old");
    c.arrange();
    struct stat before {};
    ASSERT_EQ(stat(path("prog.asm").c_str(), &before), 0) << c.what;
    const std::string name = path("prog.asm");
    const bool backup = c.backup;
    auto save = [&] { return SaveTextFile(name, "new", backup) == SaveResult::Ok; };
    EXPECT_TRUE(c.asOrdinaryUser ? AsOrdinaryUser(save) : save()) << c.what;
    struct stat after {};
    ASSERT_EQ(stat(path("prog.asm").c_str(), &after), 0) << c.what;
    EXPECT_EQ(after.st_ino, before.st_ino) << c.what;
    EXPECT_EQ(after.st_uid, before.st_uid) << c.what;
    EXPECT_EQ(ReadFile(path("prog.asm")), "new") << c.what;
    if (c.backup) {
      EXPECT_EQ(ReadFile(path("prog.bak")), "old") << c.what;
    }
    if (fs::exists(path("other.asm"))) {
      EXPECT_EQ(ReadFile(path("other.asm")), "new") << c.what;
    }
  }
}

// A write in place that the disk cannot hold must fail before it cuts the file.
TEST_F(TextFileTest, AFileWrittenInPlaceOnADiskTooFullForTheNewTextKeepsItsText) {
  SmallDisk disk(64);
  if (!disk.mounted()) GTEST_SKIP() << "only root can mount a small disk";
  const std::string old(20000, 'o');
  WriteFile(disk.at("prog.asm"), old);
  fs::create_hard_link(disk.at("prog.asm"), disk.at("other.asm"));  // written in place
  EXPECT_EQ(SaveTextFile(disk.at("prog.asm"), std::string(70000, 'n'), false),
            SaveResult::WriteError);
  EXPECT_EQ(ReadFile(disk.at("prog.asm")), old);
  EXPECT_EQ(SaveTextFile(disk.at("prog.asm"), "new", false), SaveResult::Ok);
  EXPECT_EQ(ReadFile(disk.at("other.asm")), "new");
}

// In a directory that takes no new file the old text is copied into the user's own backup:
// a disk too full for the copy leaves that backup as it was, not cut half-way.
TEST_F(TextFileTest, ABackupCopiedInPlaceOnADiskTooFullForItKeepsItsText) {
  SmallDisk disk(64);
  if (!disk.mounted()) GTEST_SKIP() << "only root can mount a small disk";
  const std::string old(40000, 'o');
  WriteFile(disk.at("prog.asm"), old);
  fs::permissions(disk.at("prog.asm"), fs::perms::all & ~fs::perms::owner_exec &
                                           ~fs::perms::group_exec & ~fs::perms::others_exec);
  WriteFile(disk.at("prog.bak"), "older");
  ASSERT_EQ(chown(disk.at("prog.bak").c_str(), 65534, 65534), 0);
  fs::permissions(disk.at(""), fs::perms::owner_all | fs::perms::others_read |
                                   fs::perms::others_exec);  // closed to the user
  const std::string name = disk.at("prog.asm");
  EXPECT_TRUE(
      AsOrdinaryUser([&] { return SaveTextFile(name, "new", true) == SaveResult::WriteError; }));
  EXPECT_EQ(ReadFile(disk.at("prog.asm")), old);
  EXPECT_EQ(ReadFile(disk.at("prog.bak")), "older");
}

// Copying the old text into the user's own backup must not write through the backup's other
// names: a hard link elsewhere keeps its contents, and the save fails for want of a backup.
TEST_F(TextFileTest, ABackupWithAnotherNameIsNotCopiedInto) {
  if (geteuid() != 0) GTEST_SKIP() << "needs a file of root's";
  WriteFile(path("prog.asm"), "old");
  fs::permissions(path("prog.asm"), fs::perms::all & ~fs::perms::owner_exec &
                                        ~fs::perms::group_exec & ~fs::perms::others_exec);
  fs::create_directory(path("elsewhere"));
  WriteFile(path("elsewhere/keep.txt"), "the user's other file");
  ASSERT_EQ(chown(path("elsewhere/keep.txt").c_str(), 65534, 65534), 0);
  fs::create_hard_link(path("elsewhere/keep.txt"), path("prog.bak"));
  fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::others_read |
                                  fs::perms::others_exec);  // closed to the user
  const std::string name = path("prog.asm");
  EXPECT_TRUE(
      AsOrdinaryUser([&] { return SaveTextFile(name, "new", true) == SaveResult::WriteError; }));
  EXPECT_EQ(ReadFile(path("elsewhere/keep.txt")), "the user's other file");
  EXPECT_EQ(ReadFile(path("prog.asm")), "old");
}

// A backup copied from a private file is its file's, whoever owned the backup before: else
// the old backup's owner could read the new one.
TEST_F(TextFileTest, ABackupCopyBelongsToItsFilesOwner) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  WriteFile(path("prog.asm"), "secret");
  fs::permissions(path("prog.asm"), fs::perms::owner_read | fs::perms::owner_write);
  fs::create_hard_link(path("prog.asm"), path("other.asm"));  // written in place: a copy
  WriteFile(path("prog.bak"), "older");
  ASSERT_EQ(chown(path("prog.bak").c_str(), 65534, 65534), 0);
  ASSERT_EQ(SaveTextFile(path("prog.asm"), "new", true), SaveResult::Ok);
  struct stat info {};
  ASSERT_EQ(stat(path("prog.bak").c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 0u);
  EXPECT_EQ(info.st_gid, 0u);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(ReadFile(path("prog.bak")), "secret");
}

// The backup a write in place relies on must be on the disk, its name included, before the
// first byte of the file is written.
TEST_F(TextFileTest, AWriteInPlaceWaitsForItsBackupsNameToBeOnTheDisk) {
  WriteFile(path("prog.asm"), "old");
  fs::create_hard_link(path("prog.asm"), path("other.asm"));
  {
    FileFaults faults;
    faults.fail(FileStep::Sync, 2, EIO);  // after the copy's own: its directory
    EXPECT_EQ(SaveTextFile(path("prog.asm"), "new", true), SaveResult::WriteError);
  }
  EXPECT_EQ(ReadFile(path("prog.asm")), "old");
  EXPECT_EQ(ReadFile(path("other.asm")), "old");
}

// A save is reported done only once the file's new name is on the disk too.
TEST_F(TextFileTest, ASaveWhoseDirectoryCannotBeSyncedIsAWriteError) {
  WriteFile(path("prog.asm"), "old");
  FileFaults faults;
  faults.fail(FileStep::Sync, 2, EIO);  // after the text's own: its directory
  EXPECT_EQ(SaveTextFile(path("prog.asm"), "new", false), SaveResult::WriteError);
  EXPECT_EQ(names(), (std::set<std::string>{"prog.asm"}));
}

// A backup whose name cannot be made (too long for the system, or taken by a directory) would
// be dropped after the file was replaced: the save fails first.
TEST_F(TextFileTest, ABackupNameThatCannotBeTakenFailsTheSaveAndKeepsTheFile) {
  const std::string longName = std::string(252, 'n') + ".a";  // its backup: 256 bytes
  fs::create_directory(path("dir.bak"));
  for (const std::string& name : {longName, std::string("dir.asm")}) {
    WriteFile(path(name), "old");
    EXPECT_EQ(SaveTextFile(path(name), "new", true), SaveResult::WriteError) << name;
    EXPECT_EQ(ReadFile(path(name)), "old") << name;
    EXPECT_EQ(SaveTextFile(path(name), "new", false), SaveResult::Ok) << name;
  }
  EXPECT_EQ(names(), (std::set<std::string>{longName, "dir.asm", "dir.bak"}));
}

TEST_F(TextFileTest, AClosedDirectoryWhereNoBackupCanBeMadeFailsTheSaveAndKeepsTheFile) {
  if (geteuid() != 0) GTEST_SKIP() << "needs a file of root's";
  WriteFile(path("prog.asm"), "old");
  fs::permissions(path("prog.asm"), fs::perms::all & ~fs::perms::owner_exec &
                                        ~fs::perms::group_exec & ~fs::perms::others_exec);
  fs::permissions(dir.path(),
                  fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  const std::string name = path("prog.asm");
  EXPECT_TRUE(
      AsOrdinaryUser([&] { return SaveTextFile(name, "new", true) == SaveResult::WriteError; }));
  EXPECT_EQ(ReadFile(path("prog.asm")), "old");
}

TEST_F(TextFileTest, WhereNoLinkCanBeMadeTheBackupIsACopy) {
  WriteFile(path("prog.asm"), "old");
  {
    FileFaults faults;
    faults.fail(FileStep::Link, 1, EPERM);
    ASSERT_EQ(SaveTextFile(path("prog.asm"), "new", true), SaveResult::Ok);
  }
  EXPECT_EQ(ReadFile(path("prog.asm")), "new");
  EXPECT_EQ(ReadFile(path("prog.bak")), "old");
  EXPECT_EQ(fs::hard_link_count(path("prog.bak")), 1u);
}

TEST_F(TextFileTest, AReadThatEndsEarlyOrFailsFailsTheLoad) {
  const std::string content(2 * BufferedFile::BufferSize + 5, 'x');  // three reads
  WriteFile(path("prog.asm"), content);
  for (const int error : {0, EIO}) {  // 0: the file ends early
    FileFaults faults;
    faults.fail(FileStep::Read, 2, error);
    std::string text = "old";
    EXPECT_EQ(LoadTextFile(path("prog.asm"), content.size(), text), LoadResult::ReadError) << error;
    EXPECT_EQ(text, "") << error;
  }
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
