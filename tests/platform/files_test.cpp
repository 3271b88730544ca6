/*
 * Checks how files are named, read, overwritten and replaced on disk, and how charges are counted
 * against the heap budget. The file tests work in a scratch directory: they put files there, pass
 * them through a stream, a replacement or a name function, and compare the outcome with what the
 * disk holds. A replacement collects its bytes in a temporary file that takes the target's place
 * only at commit, so those tests also list the directory to find leftovers. The budget belongs to
 * the whole process, so a test that sets it saves the old value first and restores it last.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/buffered_file.h"
#include "platform/file_names.h"
#include "platform/heap_budget.h"
#include "platform/replacing_file.h"
#include "tests/support/file_contents.h"
#include "tests/support/scratch_directory.h"

namespace varnel::test {

namespace fs = std::filesystem;
using varnel::BufferedFile;

namespace {

// The test framework builds a new fixture for each test, so no test sees the files of another.
class PlatformFiles : public ::testing::Test {
 protected:
  std::string write(const std::string& name, const std::string& content) {
    return scratch.file(name, content);
  }
  std::string read(const std::string& path) { return ReadFile(path); }

  ScratchDirectory scratch;
  // Members are initialized in the order of their declaration, so this one has to stand after
  // scratch, which it reads.
  const std::string dir = scratch.path();
};

TEST_F(PlatformFiles, ReadsBytesThenReportsTheEnd) {
  BufferedFile file;
  // The length is given because the content has a zero byte in the middle.
  ASSERT_TRUE(file.open(write("a.bin", std::string("A\0\xff", 3)), BufferedFile::Mode::Read));
  EXPECT_EQ(file.size(), 3);
  EXPECT_EQ(file.readByte(), 'A');
  EXPECT_EQ(file.readByte(), 0);
  // Bytes come back as 0 to 255, so that 0xFF cannot be taken for the -1 of the end.
  EXPECT_EQ(file.readByte(), 255);
  EXPECT_FALSE(file.failed());
  // Reading the last byte is no failure yet. Only the read after it finds the end and sets the
  // state.
  EXPECT_EQ(file.readByte(), -1);
  EXPECT_TRUE(file.failed());
}

TEST_F(PlatformFiles, RefusesMissingFilesAndDirectories) {
  BufferedFile file;
  EXPECT_FALSE(file.open(dir + "/missing.asm", BufferedFile::Mode::Read));
  // The system itself lets a directory be opened for reading, so open has to refuse it by a check
  // of its own.
  EXPECT_FALSE(file.open(dir, BufferedFile::Mode::Read));
  EXPECT_FALSE(file.open(dir + "/no/such/dir/x.lst", BufferedFile::Mode::Update));
  EXPECT_FALSE(file.isOpen());
  EXPECT_EQ(file.readByte(), -1);
}

TEST_F(PlatformFiles, UpdateOverwritesInPlaceBetweenReads) {
  const std::string path = write("l.lst", "0000:XXXX |a\r\n0001:XXXX |b\r\n");
  BufferedFile file;
  ASSERT_TRUE(file.open(path, BufferedFile::Mode::Update));
  // Ten bytes are read from each line, "0000:XXXX " in the first, and the cursor steps back five
  // to write over "XXXX ". The new text is five bytes too, so nothing behind it moves.
  for (int i = 0; i < 2; ++i) {
    for (int n = 0; n < 5; ++n) file.readByte();
    for (int n = 0; n < 5; ++n) file.readByte();
    file.seek(file.position() - 5);
    file.write(i == 0 ? "1234_" : "ABCD ");
    // Reading goes on right after the write without a seek between them, and must continue behind
    // the bytes just written.
    while (file.readByte() != '\n') {
    }
  }
  EXPECT_EQ(file.readByte(), -1);
  // The read at the end left the stream in its failed state, which is cleared before the text is
  // appended.
  file.clearError();
  file.seekToEnd();
  file.write("end");
  file.close();
  EXPECT_EQ(read(path), "0000:1234_|a\r\n0001:ABCD |b\r\nend");
}

TEST_F(PlatformFiles, WriteAcrossTheBufferEndAfterASeek) {
  const std::string path = write("big.lst", std::string(3 * BufferedFile::BufferSize, '.'));
  BufferedFile file;
  ASSERT_TRUE(file.open(path, BufferedFile::Mode::Update));
  // The five bytes straddle a buffer boundary differently each time: two before it and three
  // after, then one before and four after.
  const std::int64_t edges[] = {BufferedFile::BufferSize - 2, 2 * BufferedFile::BufferSize - 1};
  for (std::int64_t at : edges) {
    file.seek(at);
    // This makes the stream hold bytes from the file at the cursor, so the write has to replace
    // them in the buffer as well as on disk.
    file.peek();
    file.write("ABCDE");
  }
  file.close();
  std::string expected(3 * BufferedFile::BufferSize, '.');
  for (std::int64_t at : edges) expected.replace(static_cast<std::size_t>(at), 5, "ABCDE");
  EXPECT_EQ(read(path), expected);
}

// Text filled in place through Room and Wrote lands where Write would put it, mixed with plain
// writes; room is refused where it does not fit the rest of the buffer or bytes are buffered
// behind the cursor, and a full buffer makes way.
TEST_F(PlatformFiles, WritingInPlaceMatchesWritingThroughACopy) {
  const std::string path = write("room.lst", "");
  BufferedFile file;
  ASSERT_TRUE(file.open(path, BufferedFile::Mode::Update));
  std::string expected;
  int refused = 0;
  for (int i = 0; expected.size() < 3 * BufferedFile::BufferSize; ++i) {
    // The lengths keep changing, from the bare number to 96 more characters, so that the lines
    // meet the end of the buffer at different places.
    const std::string line = std::to_string(i) + std::string(static_cast<std::size_t>(i % 97), 'x');
    if (i % 3 == 0) {
      file.write(line);
    } else if (char* out = file.room(line.size())) {
      // std::string::copy adds no terminating zero, so it fills exactly the room that was asked
      // for.
      line.copy(out, line.size());
      // Bytes put into the room count as written only from this call on, and it may name fewer
      // than were asked for.
      file.wrote(line.size());
    } else {
      // The line is longer than what is left of the buffer. A plain write can split it, which room
      // cannot, since it hands out one unbroken piece.
      ++refused;
      file.write(line);
    }
    expected += line;
  }
  // Without a refusal the loop would not have tested the change from one way of writing to the
  // other.
  EXPECT_GT(refused, 0);
  EXPECT_EQ(file.position(), static_cast<std::int64_t>(expected.size()));
  ASSERT_TRUE(file.seek(file.position() - 1));
  EXPECT_EQ(file.room(1), nullptr);  // bytes are buffered behind the cursor
  ASSERT_TRUE(file.seekToEnd());
  char* scratch = file.room(8);
  ASSERT_NE(scratch, nullptr);
  std::string("AB------").copy(scratch, 8);
  file.wrote(2);  // the rest of the room is no part of the file
  expected += "AB";
  // Brings the length up to a multiple of BufferSize. A length that is one already gets a whole
  // buffer more, never zero bytes.
  const std::size_t fill = BufferedFile::BufferSize - expected.size() % BufferedFile::BufferSize;
  file.write(std::string(fill, '.'));
  expected.append(fill, '.');
  EXPECT_NE(file.room(1), nullptr);  // the full buffer went to the file
  ASSERT_TRUE(file.close());
  EXPECT_EQ(read(path), expected);
  EXPECT_EQ(file.room(1), nullptr);  // closed
}

// The files of the directory, hidden ones included.
std::vector<std::string> Entries(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  // A directory iterator promises no order, so the names are sorted before they are compared with
  // a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  stat(path.c_str(), &info);
  // The mask drops the file type and keeps the permission bits. Should stat fail, the zeroed
  // structure gives 0, which no test expects.
  return info.st_mode & 07777;
}

// A stream through a replacing file sees only what it wrote, however long the old file was.
TEST_F(PlatformFiles, ReplacingFileShowsNoneOfTheOldBytesAndReplacesThemAtCommit) {
  // The old file is nearly two buffers longer than the new one, so any old bytes left behind would
  // show in the size or at the end.
  const std::string path = write("l.lst", std::string(3 * BufferedFile::BufferSize, 'o'));
  varnel::ReplacingFile output;
  ASSERT_TRUE(output.open(path));
  BufferedFile file;
  ASSERT_TRUE(file.attach(output.descriptor()));
  file.write(std::string(BufferedFile::BufferSize + 3, 'n'));
  EXPECT_EQ(file.size(), BufferedFile::BufferSize + 3);
  ASSERT_TRUE(file.seek(BufferedFile::BufferSize));
  // Only the last three bytes lie past the first buffer's length, and the view must stop there.
  EXPECT_EQ(file.peek(), "nnn");
  ASSERT_TRUE(file.seek(BufferedFile::BufferSize + 3));
  EXPECT_EQ(file.readByte(), -1);
  // Closing passes on what is still buffered, so it has to come before the commit, or the target
  // would be replaced by a file that lacks those bytes.
  EXPECT_TRUE(file.close());
  EXPECT_EQ(read(path), std::string(3 * BufferedFile::BufferSize, 'o'));  // until the commit
  EXPECT_TRUE(output.commit());
  EXPECT_EQ(read(path), std::string(BufferedFile::BufferSize + 3, 'n'));
  EXPECT_EQ(Entries(dir), std::vector<std::string>{"l.lst"});
}

TEST_F(PlatformFiles, ReplacingFileKeepsThePermissionsOrTakesTheUmask) {
  const std::string old = write("old.obj", "old");
  chmod(old.c_str(), 0640);
  // The umask holds for the whole process, so the previous one is kept and set again once both
  // files are committed.
  const mode_t mask = umask(027);
  varnel::ReplacingFile replaced, created;
  ASSERT_TRUE(replaced.open(old));
  ASSERT_TRUE(created.open(dir + "/new.obj"));
  EXPECT_TRUE(replaced.commit());
  EXPECT_TRUE(created.commit());
  umask(mask);
  EXPECT_EQ(ModeOf(old), 0640u);
  EXPECT_EQ(ModeOf(dir + "/new.obj"), 0640u);  // 0666 less the umask 027
  // Nothing was written before the commit, so the old content gives way to an empty file.
  EXPECT_EQ(read(old), "");
}

// Three ways of not finishing are tried on one target: giving up explicitly, leaving the scope
// without a commit, and a commit that fails. After each of them the target must still read
// "previous".
TEST_F(PlatformFiles, ReplacingFileNotCommittedLeavesTheTargetAndNoTemporary) {
  const std::string path = write("keep.lst", "previous");
  {
    varnel::ReplacingFile abandoned;
    ASSERT_TRUE(abandoned.open(path));
    ASSERT_EQ(::write(abandoned.descriptor(), "new", 3), 3);
    abandoned.abandon();
    varnel::ReplacingFile destroyed;
    ASSERT_TRUE(destroyed.open(path));
    ASSERT_EQ(::write(destroyed.descriptor(), "new", 3), 3);
  }
  // A rename that fails (the temporary file is gone) keeps the target too.
  varnel::ReplacingFile failing;
  ASSERT_TRUE(failing.open(path));
  ::unlink(failing.temporaryName().c_str());
  EXPECT_FALSE(failing.commit());
  EXPECT_EQ(read(path), "previous");
  EXPECT_EQ(Entries(dir), std::vector<std::string>{"keep.lst"});
}

TEST_F(PlatformFiles, ReplacingFileThroughALinkReplacesTheFileItPointsTo) {
  const std::string real = write("real/prog.lst", "old");
  fs::create_directories(fs::path(dir) / "work");
  // A relative link counts from the directory that holds it, so it leads from work/ to
  // real/prog.lst.
  fs::create_symlink("../real/prog.lst", fs::path(dir) / "work/prog.lst");
  varnel::ReplacingFile output;
  ASSERT_TRUE(output.open(dir + "/work/prog.lst"));
  // The link's text is joined to the link's directory as it stands, and the ".." is not resolved.
  EXPECT_EQ(output.targetName(), dir + "/work/../real/prog.lst");
  ASSERT_EQ(::write(output.descriptor(), "new", 3), 3);
  EXPECT_TRUE(output.commit());
  // Renaming onto the link's own name would turn it into a plain file and leave the real one with
  // its old content.
  EXPECT_TRUE(fs::is_symlink(fs::path(dir) / "work/prog.lst"));
  EXPECT_EQ(read(real), "new");
  EXPECT_EQ(Entries(dir + "/real"), std::vector<std::string>{"prog.lst"});
}

// The temporary name must fit the system's limit on a name, whatever the target's length.
TEST_F(PlatformFiles, ReplacingFileReplacesATargetWithTheLongestName) {
  // 251 characters and ".lst" make 255, the usual limit for one name. A temporary name formed by
  // adding to the target's would be too long.
  const std::string path = write(std::string(251, 'n') + ".lst", "old");
  varnel::ReplacingFile output;
  ASSERT_TRUE(output.open(path));
  ASSERT_EQ(::write(output.descriptor(), "new", 3), 3);
  EXPECT_TRUE(output.commit());
  EXPECT_EQ(read(path), "new");
  EXPECT_EQ(Entries(dir), std::vector<std::string>{std::string(251, 'n') + ".lst"});
}

TEST_F(PlatformFiles, ReplacingFileRefusesWhatItCannotReplace) {
  fs::create_directories(fs::path(dir) / "folder.lst");
  ASSERT_EQ(mkfifo((dir + "/pipe.lst").c_str(), 0600), 0);
  // The link points to itself, so following it never reaches a file, and open has to give up.
  fs::create_symlink("loop.lst", fs::path(dir) / "loop.lst");
  for (const std::string name : {"folder.lst", "pipe.lst", "loop.lst", "no/such/dir/x.lst"}) {
    varnel::ReplacingFile output;
    EXPECT_FALSE(output.open(dir + "/" + name)) << name;
    EXPECT_FALSE(output.isOpen()) << name;
  }
  // A refused open must leave no temporary file behind either.
  EXPECT_EQ(Entries(dir), (std::vector<std::string>{"folder.lst", "loop.lst", "pipe.lst"}));
}

TEST_F(PlatformFiles, ExpandsRelativeNamesAndDots) {
  std::string cwd = fs::current_path().string();
  // The ".." cancels the name before it by the text alone: zz-none need not exist. For a current
  // directory of "/" the prefix is dropped, or the expected name would start with two slashes.
  EXPECT_EQ(varnel::ExpandFileName("zz-none/../zz-prog"), (cwd == "/" ? "" : cwd) + "/zz-prog");
  EXPECT_EQ(varnel::ExpandFileName(dir + "/./a/../b.asm"), dir + "/b.asm");
  // The parent of the root is the root.
  EXPECT_EQ(varnel::ExpandFileName("/.."), "/");
}

TEST_F(PlatformFiles, ResolvesCaseAgainstTheDisk) {
  write("Src/defs.asm", "");
  EXPECT_EQ(varnel::ExpandFileName(dir + "/SRC/DEFS.ASM"), dir + "/Src/defs.asm");
  // Components after the first one that matches nothing keep their spelling.
  EXPECT_EQ(varnel::ExpandFileName(dir + "/SRC/New/X.ASM"), dir + "/Src/New/X.ASM");
}

TEST_F(PlatformFiles, ResolutionPrefersTheExactSpelling) {
  write("prog.asm", "");
  write("PROG.ASM", "");
  EXPECT_EQ(varnel::ExpandFileName(dir + "/prog.asm"), dir + "/prog.asm");
  // This spelling matches neither file exactly and both of them when case is ignored. PROG.ASM is
  // taken, the first of the two in byte order.
  EXPECT_EQ(varnel::ExpandFileName(dir + "/Prog.asm"), dir + "/PROG.ASM");
}

TEST_F(PlatformFiles, ExtensionTakesTheCaseOfTheBaseName) {
  struct Case {
    const char* base;
    const char* expected;
  } cases[] = {{"prog", ".lst"},
               {"PROG", ".LST"},
               {"Prog", ".LST"},
               {"123", ".LST"},
               {"prog_1", ".lst"},
               {"", ".LST"},
               {"\xC3\xBC\xC3\xB1\xC3\xAD", ".lst"},  // üñí
               {"\xC3\x9C", ".LST"},                  // Ü
               {"\xC3\x9F", ".lst"},                  // ß
               {"\xC5\x82\xC3\xB3"
                "d\xC5\xBA",
                ".lst"},                  // łódź
               {"\xD0\x96", ".LST"},      // Ж
               {"\xE2\x82\xAC", ".LST"},  // € is no letter
               {"\xFC", ".LST"}};         // not UTF-8: no letter
  // The extension turns to lower case only for a base that has lower-case letters and no capital:
  // prog_1 gives .lst, while Prog keeps .LST because of its 'P'. A base without letters, such as
  // 123 or an empty one, leaves the extension as it was passed.
  for (const Case& c : cases) {
    EXPECT_EQ(varnel::ExtensionInCaseOf(c.base, ".LST"), c.expected) << c.base;
  }
}

TEST_F(PlatformFiles, ReplaceExtensionCutsAtTheLastDotOfTheLastComponent) {
  // The dot in this directory's name is a trap: for /a.d/PROG a search through the whole path
  // would cut there and lose the file name.
  fs::create_directories(fs::path(dir) / "a.d");
  struct Case {
    std::string name;
    std::string expected;
  } cases[] = {
      {"/a.d/prog.old.asm", "/a.d/prog.old.obj"},
      {"/a.d/a.b.c.asm", "/a.d/a.b.c.obj"},
      {"/a.d/PROG", "/a.d/PROG.OBJ"},
      {"/a.d/.hidden", "/a.d/.hidden.obj"},
      {"/a.d/.hidden.old", "/a.d/.hidden.obj"},
      {"/a.d/", "/a.d/.OBJ"},  // names of a directory have an empty base name inside it
      {"/a.d/.", "/a.d/.OBJ"},
      {"/a.d/sub/..", "/a.d/.OBJ"},
      {"/" + std::string(300, 'q') + ".x", "/" + std::string(300, 'q') + ".obj"},  // never cut
  };
  // A dot that starts the name begins no extension, so .hidden gains .obj and keeps its own text,
  // while .hidden.old loses only .old.
  for (const Case& c : cases) {
    EXPECT_EQ(varnel::ReplaceExtension(dir + c.name, ".OBJ"), dir + c.expected) << c.name;
  }
  write("a.d/defs.asm", "");
  // The disk is searched with the new extension in place: DEFS.INC becomes DEFS.ASM, which is then
  // found as defs.asm.
  EXPECT_EQ(varnel::ReplaceExtension(dir + "/a.d/DEFS.INC", ".ASM"), dir + "/a.d/defs.asm");
  EXPECT_EQ(varnel::ReplaceExtension("/", ".ASM"), "/.ASM");
}

TEST_F(PlatformFiles, EmptyNameHasAnEmptyBaseInTheCurrentDirectory) {
  const std::string cwd = fs::current_path().string();
  EXPECT_EQ(varnel::ReplaceExtension("", ".ASM"), (cwd == "/" ? "" : cwd) + "/.ASM");
}

// A current directory that was removed has no name: a relative name stays relative, so that it
// cannot come to name a file under "/" instead.
TEST_F(PlatformFiles, RelativeNameInARemovedDirectoryStaysRelative) {
  // Both results are declared outside the block, so they outlive the stay in the removed directory
  // and are checked after it.
  std::string expanded, replaced;
  {
    CurrentDirectory here(scratch.directory("gone"));
    fs::remove(scratch.at("gone"));
    expanded = varnel::ExpandFileName("tmp/prog.asm");
    replaced = varnel::ReplaceExtension("tmp/prog", ".LST");
  }
  EXPECT_EQ(expanded, "tmp/prog.asm");
  EXPECT_EQ(replaced, "tmp/prog.lst");
}

TEST(HeapBudget, ChargesAndReleases) {
  const std::size_t saved = varnel::HeapBudget();
  varnel::SetHeapBudget(1000);
  const std::size_t before = varnel::HeapFree();
  {
    const BudgetCharge small(300);
    EXPECT_EQ(varnel::HeapFree(), before - 300);
    const BudgetCharge large(5000);
    // The charge is larger than what is left, so the free amount stops at zero instead of wrapping
    // round. The full 5000 must still be remembered, or the release would not lead back to the
    // starting value.
    EXPECT_EQ(varnel::HeapFree(), 0u);
  }
  EXPECT_EQ(varnel::HeapFree(), before);
  varnel::SetHeapBudget(saved);
}

TEST(HeapBudget, AChargeMovedOrAddedIsGivenBackOnce) {
  const std::size_t before = HeapFree();
  {
    BudgetCharge first(100);
    BudgetCharge second(std::move(first));
    // An emptied charge counts for nothing, so its destructor has nothing to give back.
    EXPECT_EQ(first.bytes(), 0u);
    BudgetCharge total(50);
    // The 100 bytes change their owner and are not charged again: 50 and 100 make 150, and the
    // free amount falls by just that.
    total.add(std::move(second));
    EXPECT_EQ(total.bytes(), 150u);
    EXPECT_EQ(HeapFree(), before - 150);
    first = std::move(total);
    EXPECT_EQ(HeapFree(), before - 150);
    first.reset();
    EXPECT_EQ(HeapFree(), before);
    // A charge that was reset can take a new one, whose 20 bytes go back at the end of the block.
    first = BudgetCharge(20);
  }
  EXPECT_EQ(HeapFree(), before);
}

TEST(HeapBudget, AChargeGrownInPlaceKeepsTheReserveAndGivesAllBackAtOnce) {
  const std::size_t saved = HeapBudget();
  SetHeapBudget(1000);
  {
    BudgetCharge kept(100);
    EXPECT_TRUE(kept.tryAdd(400, 300));  // 500 free, 300 of them stay
    // With 500 free, 201 more would leave 299, one short of the reserve. The refusal is complete:
    // no part of it is added.
    EXPECT_FALSE(kept.tryAdd(201, 300));
    EXPECT_EQ(kept.bytes(), 500u);
    EXPECT_EQ(HeapFree(), 500u);
  }
  EXPECT_EQ(HeapFree(), 1000u);
  SetHeapBudget(saved);
}

TEST(HeapBudget, TryChargeLeavesAtLeastTheReserveFree) {
  const std::size_t saved = HeapBudget();
  SetHeapBudget(1000);
  const std::size_t before = HeapFree();
  struct Case {
    std::size_t bytes, reserve;
    bool granted;
  };
  // A charge is granted when the bytes and the reserve fit together into what is free, and even a
  // charge of zero bytes fails if the reserve is not there. With SIZE_MAX the plain sum would wrap
  // round, 200 more giving 199, and seem to fit.
  const Case cases[] = {
      {before - 100, 100, true}, {before - 99, 100, false}, {0, before, true},
      {0, before + 1, false},    {before, 0, true},         {before + 1, 0, false},
      {SIZE_MAX, 200, false},    {200, SIZE_MAX, false},
  };
  for (const Case& c : cases) {
    // The charge ends with each round of the loop, so every case starts from the same free amount.
    const std::optional<BudgetCharge> charge = TryCharge(c.bytes, c.reserve);
    EXPECT_EQ(charge.has_value(), c.granted) << c.bytes << " " << c.reserve;
    EXPECT_EQ(HeapFree(), c.granted ? before - c.bytes : before) << c.bytes << " " << c.reserve;
  }
  EXPECT_EQ(HeapFree(), before);
  SetHeapBudget(saved);
}

}  // namespace

}  // namespace varnel::test
