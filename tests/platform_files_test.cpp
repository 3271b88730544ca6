/*
 * Exercises buffered file access, file name expansion and the heap budget. The file tests share a
 * fixture that gives each test a new temporary directory and removes it afterwards. They mostly
 * put bytes on disk with plain streams, work on them through the code under test, close, and
 * compare the raw bytes again, so the buffering is judged by what reaches the disk. The budget
 * test needs no directory, but changes process-wide state and has to put it back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/buffered_file.h"
#include "platform/file_names.h"
#include "platform/heap_budget.h"

namespace fs = std::filesystem;
using varnel::BufferedFile;

namespace {

class PlatformFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so the pattern has to be a writable string
    // and holds the real name afterwards.
    std::string pattern = (fs::temp_directory_path() / "varnel-platform-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& content) {
    const fs::path path = fs::path(dir_) / name;
    fs::create_directories(path.parent_path());
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // caller gets the name and opens the file.
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
  }
  std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  std::string dir_;
};

TEST_F(PlatformFiles, ReadsBytesThenReportsTheEnd) {
  BufferedFile file;
  // The explicit length 3 keeps the zero byte and what follows it; built from the bare literal the
  // string would end after "A".
  ASSERT_TRUE(file.Open(Write("a.bin", std::string("A\0\xff", 3)), BufferedFile::Mode::Read));
  EXPECT_EQ(file.Size(), 3);
  EXPECT_EQ(file.ReadByte(), 'A');
  EXPECT_EQ(file.ReadByte(), 0);
  // Byte 0xFF must come back as 255, not sign-extended to -1, which is the end result two lines
  // on.
  EXPECT_EQ(file.ReadByte(), 255);
  EXPECT_FALSE(file.Failed());
  EXPECT_EQ(file.ReadByte(), -1);
  EXPECT_TRUE(file.Failed());
}

TEST_F(PlatformFiles, RefusesMissingFilesAndDirectories) {
  BufferedFile file;
  EXPECT_FALSE(file.Open(dir_ + "/missing.asm", BufferedFile::Mode::Read));
  EXPECT_FALSE(file.Open(dir_, BufferedFile::Mode::Read));
  EXPECT_FALSE(file.Open(dir_ + "/no/such/dir/x.lst", BufferedFile::Mode::Create));
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(file.ReadByte(), -1);
}

TEST_F(PlatformFiles, UpdateOverwritesInPlaceBetweenReads) {
  const std::string path = Write("l.lst", "0000:XXXX |a\r\n0001:XXXX |b\r\n");
  BufferedFile file;
  ASSERT_TRUE(file.Open(path, BufferedFile::Mode::Update));
  for (int i = 0; i < 2; ++i) {
    for (int n = 0; n < 5; ++n) file.ReadByte();
    for (int n = 0; n < 5; ++n) file.ReadByte();
    // Each line is 14 bytes long. Ten reads end behind "0000:XXXX ", so going back 5 lands on
    // offset 5, and the five bytes written cover "XXXX " exactly. Reading then resumes at "|" and
    // runs to the line feed.
    file.Seek(file.Position() - 5);
    file.Write(i == 0 ? "1234_" : "ABCD ");
    while (file.ReadByte() != '\n') {
    }
  }
  EXPECT_EQ(file.ReadByte(), -1);
  // The read at the end has just returned -1; the error state is cleared before the file is used
  // for appending.
  file.ClearError();
  file.SeekToEnd();
  file.Write("end");
  file.Close();
  EXPECT_EQ(Read(path), "0000:1234_|a\r\n0001:ABCD |b\r\nend");
}

TEST_F(PlatformFiles, WriteAcrossTheBufferEndAfterASeek) {
  const std::string path = Write("big.lst", std::string(3 * BufferedFile::BufferSize, '.'));
  BufferedFile file;
  ASSERT_TRUE(file.Open(path, BufferedFile::Mode::Update));
  // Five bytes written at these places straddle a multiple of the buffer size: two before and
  // three after the first, one before and four after the second.
  const std::int64_t edges[] = {BufferedFile::BufferSize - 2, 2 * BufferedFile::BufferSize - 1};
  for (std::int64_t at : edges) {
    file.Seek(at);
    // Looks at the data without consuming it: the write must still land at the offset sought.
    file.Peek();
    file.Write("ABCDE");
  }
  file.Close();
  std::string expected(3 * BufferedFile::BufferSize, '.');
  for (std::int64_t at : edges) expected.replace(static_cast<std::size_t>(at), 5, "ABCDE");
  EXPECT_EQ(Read(path), expected);
}

TEST_F(PlatformFiles, CreateReplacesAnExistingFile) {
  const std::string path = Write("o.obj", "old contents");
  BufferedFile file;
  ASSERT_TRUE(file.Open(path, BufferedFile::Mode::Create));
  file.WriteByte(1);
  EXPECT_EQ(file.Size(), 1);
  file.Close();
  EXPECT_EQ(Read(path), "\x01");
}

TEST_F(PlatformFiles, CreateShowsNoneOfTheOldBytes) {
  const std::string path = Write("l.lst", std::string(3 * BufferedFile::BufferSize, 'o'));
  BufferedFile file;
  ASSERT_TRUE(file.Open(path, BufferedFile::Mode::Create));
  // Three bytes more than one buffer, over a file of three buffers of "o". The peek at the buffer
  // boundary must then show just "nnn", with no old bytes behind it.
  file.Write(std::string(BufferedFile::BufferSize + 3, 'n'));
  EXPECT_EQ(file.Size(), BufferedFile::BufferSize + 3);
  ASSERT_TRUE(file.Seek(BufferedFile::BufferSize));
  EXPECT_EQ(file.Peek(), "nnn");
  ASSERT_TRUE(file.Seek(BufferedFile::BufferSize + 3));
  EXPECT_EQ(file.ReadByte(), -1);
  EXPECT_TRUE(file.Close());
  EXPECT_EQ(Read(path), std::string(BufferedFile::BufferSize + 3, 'n'));
}

TEST_F(PlatformFiles, ExpandsRelativeNamesAndDots) {
  std::string cwd = fs::current_path().string();
  // In the root directory the prefix is dropped, since "/" + "/zz-prog" would give two slashes.
  EXPECT_EQ(varnel::ExpandFileName("zz-none/../zz-prog"), (cwd == "/" ? "" : cwd) + "/zz-prog");
  EXPECT_EQ(varnel::ExpandFileName(dir_ + "/./a/../b.asm"), dir_ + "/b.asm");
  EXPECT_EQ(varnel::ExpandFileName("/.."), "/");
}

TEST_F(PlatformFiles, ResolvesCaseAgainstTheDisk) {
  Write("Src/defs.asm", "");
  EXPECT_EQ(varnel::ExpandFileName(dir_ + "/SRC/DEFS.ASM"), dir_ + "/Src/defs.asm");
  // Components after the first one that matches nothing keep their spelling.
  EXPECT_EQ(varnel::ExpandFileName(dir_ + "/SRC/New/X.ASM"), dir_ + "/Src/New/X.ASM");
}

TEST_F(PlatformFiles, ResolutionPrefersTheExactSpelling) {
  Write("prog.asm", "");
  Write("PROG.ASM", "");
  EXPECT_EQ(varnel::ExpandFileName(dir_ + "/prog.asm"), dir_ + "/prog.asm");
  // Neither file is spelled "Prog.asm", so both match only when case is ignored, and the upper
  // case one is expected. The test needs a file system that keeps both names apart.
  EXPECT_EQ(varnel::ExpandFileName(dir_ + "/Prog.asm"), dir_ + "/PROG.ASM");
}

TEST_F(PlatformFiles, ExtensionTakesTheCaseOfTheBaseName) {
  struct Case {
    const char* base;
    const char* expected;
  } cases[] = {
      {"prog", ".lst"}, {"PROG", ".LST"}, {"Prog", ".LST"}, {"123", ".LST"}, {"prog_1", ".lst"}};
  // Digits and underscores do not count against lower case ("prog_1"), but a name without letters
  // ("123") or with mixed case keeps ".LST".
  for (const Case& c : cases) EXPECT_EQ(varnel::ExtensionInCaseOf(c.base, ".LST"), c.expected);
}

TEST_F(PlatformFiles, ReplaceExtensionCutsAtTheFirstDotAfterTheDirectory) {
  fs::create_directories(fs::path(dir_) / "a.d");
  EXPECT_EQ(varnel::ReplaceExtension(dir_ + "/a.d/prog.old.asm", ".OBJ"), dir_ + "/a.d/prog.obj");
  EXPECT_EQ(varnel::ReplaceExtension(dir_ + "/a.d/PROG", ".ASM"), dir_ + "/a.d/PROG.ASM");
  // A dot that starts the name is not the cut: ".hidden.old" loses only ".old".
  EXPECT_EQ(varnel::ReplaceExtension(dir_ + "/a.d/.hidden.old", ".ASM"), dir_ + "/a.d/.hidden.asm");
  Write("a.d/defs.asm", "");
  // The new name is matched against the disk as well: "DEFS.ASM" comes back as the existing
  // "defs.asm".
  EXPECT_EQ(varnel::ReplaceExtension(dir_ + "/a.d/DEFS.INC", ".ASM"), dir_ + "/a.d/defs.asm");
}

TEST(HeapBudget, ChargesAndReleases) {
  const std::size_t saved = varnel::HeapBudget();
  varnel::SetHeapBudget(1000);
  // Taken after the budget is set and used as the baseline, so charges made earlier in the process
  // do not matter as long as 300 bytes are free.
  const std::size_t before = varnel::HeapFree();
  varnel::HeapCharge(300);
  EXPECT_EQ(varnel::HeapFree(), before - 300);
  // Charges now total 5300 against a budget of 1000. The free amount stops at 0 instead of
  // wrapping around, yet the full charge is remembered, so releasing 5300 restores the baseline.
  varnel::HeapCharge(5000);
  EXPECT_EQ(varnel::HeapFree(), 0u);
  varnel::HeapRelease(5300);
  EXPECT_EQ(varnel::HeapFree(), before);
  varnel::SetHeapBudget(saved);
}

}  // namespace
