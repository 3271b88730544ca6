// A stream that moves its bytes on a thread of its own (written behind, read ahead) makes the
// same file as one that does not, and reports the same failures, only later.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/buffered_file.h"
#include "platform/heap_budget.h"
#include "tests/support/file_contents.h"
#include "tests/support/file_faults.h"
#include "tests/support/scratch_directory.h"

namespace varnel::test {

namespace {

// Where two texts first differ (their common length when one is the start of the other), so that
// a failure shows a place, not megabytes.
std::size_t FirstDifference(std::string_view a, std::string_view b) {
  return static_cast<std::size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first -
                                  a.begin());
}

constexpr std::size_t Buffer = BufferedFile::ThreadBufferSize;

// Bytes that differ from one position to the next, so that a piece in a wrong place shows.
std::string Pattern(std::size_t size, char salt = 0) {
  std::string bytes(size, ' ');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('!' + (i * 7 + salt) % 90);
  return bytes;
}

FilePatch Patch(std::int64_t offset, std::string_view bytes) {
  FilePatch patch;
  patch.offset = offset;
  patch.size = static_cast<std::uint8_t>(bytes.copy(patch.bytes.data(), patch.bytes.size()));
  return patch;
}

class FileThreadStreams : public ::testing::Test {
 protected:
  // A new empty file, opened for updates.
  void create() { ASSERT_TRUE(stream.open(dir.file("OUT.LST", ""), BufferedFile::Mode::Update)); }
  std::string written() { return ReadFile(dir.path() + "/OUT.LST"); }

  ScratchDirectory dir;
  FileFaults faults;
  BufferedFile stream;
};

// Pieces short and long, bytes one by one, patches over them (one across the end of a thread
// buffer, the first and the last byte) and a tail after the patches: the file holds them all in
// place, whether the patches go through a mapping of the file or, where the system maps none,
// are read back and written, and the buffers' charge is given back at the end.
TEST_F(FileThreadStreams, WrittenBehindTheFileHoldsWhatWasWrittenAndPatched) {
  std::vector<std::string> pieces;
  std::size_t total = 0;
  for (std::size_t piece = 1; total < 3 * Buffer; piece = piece * 3 % 1999 + 1) {
    total += pieces.emplace_back(Pattern(piece, static_cast<char>(piece))).size();
  }
  total += pieces.emplace_back(Pattern(Buffer + 17, 5)).size();  // larger than a buffer
  const std::string bytewise = "byte by byte";
  total += bytewise.size();
  for (bool mapped : {true, false}) {
    SCOPED_TRACE(mapped ? "through a mapping" : "read back and written");
    const std::size_t before = HeapFree();
    create();
    // Each buffer is one write, the mapping for the patches the next.
    if (!mapped) faults.fail(FileStep::Write, static_cast<int>((total - 1) / Buffer + 2), EINVAL);
    ASSERT_TRUE(stream.writeBehind(BudgetCharge(BufferedFile::WriteBehindBytes)));
    EXPECT_TRUE(stream.writesBehind());
    std::string expected;
    for (const std::string& piece : pieces) {
      stream.write(piece);
      expected += piece;
    }
    for (char c : bytewise) stream.writeByte(static_cast<std::uint8_t>(c));
    expected += bytewise;
    const auto last = static_cast<std::int64_t>(expected.size()) - 1;
    const auto across = static_cast<std::int64_t>(Buffer) - 2;
    const std::vector<FilePatch> patches = {Patch(0, "A"), Patch(9, "BCDE_"),
                                            Patch(across, "FGHIJ"), Patch(across + 9, "KL"),
                                            Patch(last, "Z")};
    stream.patchBehind(patches);
    for (const FilePatch& p : patches) {
      expected.replace(static_cast<std::size_t>(p.offset), p.size, p.bytes.data(), p.size);
    }
    stream.seekToEnd();
    stream.write("tail");
    expected += "tail";
    EXPECT_TRUE(stream.close());
    const std::string file = written();
    EXPECT_EQ(file.size(), expected.size());
    EXPECT_EQ(FirstDifference(file, expected), expected.size());
    EXPECT_EQ(HeapFree(), before);
    ClearFileFaults();
  }
}

// The write that fails may be one of the lines or one of the patches: Close reports it, and
// nothing handed over after it is written.
TEST_F(FileThreadStreams, AWriteThatFailsBehindIsReportedAtClose) {
  struct Case {
    const char* what;
    FileStep step;
    int nth;
    std::size_t kept;  // bytes in the file at the end
    bool mapped;       // false: the system maps no file, and the patches are read back
  };
  // Three buffers are three writes; the mapping for the patches is the fourth.
  for (const Case& c : {Case{"the second buffer", FileStep::Write, 2, Buffer, true},
                        Case{"the patches' mapping", FileStep::Write, 4, 3 * Buffer, true},
                        Case{"the patches' read", FileStep::Read, 1, 3 * Buffer, false}}) {
    SCOPED_TRACE(c.what);
    create();
    ASSERT_TRUE(stream.writeBehind(BudgetCharge(BufferedFile::WriteBehindBytes)));
    if (!c.mapped) faults.fail(FileStep::Write, 4, EINVAL);
    faults.fail(c.step, c.nth, ENOSPC);
    stream.write(std::string(3 * Buffer, 'a'));
    stream.patchBehind({Patch(1, "p")});
    stream.seekToEnd();
    stream.write("more");
    EXPECT_FALSE(stream.close());
    EXPECT_TRUE(written() == std::string(c.kept, 'a')) << written().size() << " bytes";
    ClearFileFaults();
  }
}

// Read ahead in pieces that cut across the thread's buffers, then again from another place
// while reads are under way, one already passed or one past those in flight: the bytes come in
// the file's order, and the end is the end.
TEST_F(FileThreadStreams, ReadAheadTheBytesComeInOrderAfterASeekToo) {
  const std::string content = Pattern(5 * Buffer + 1234);
  for (const std::size_t from : {Buffer / 2, 4 * Buffer + 7}) {
    SCOPED_TRACE(from);
    ASSERT_TRUE(stream.open(dir.file("IN.ASM", content), BufferedFile::Mode::Read));
    ASSERT_TRUE(stream.readAhead(BudgetCharge(BufferedFile::ReadAheadBytes)));
    std::string read;
    while (read.size() < Buffer + 100) {
      const std::string_view chunk = stream.peek();
      const std::size_t n = std::min<std::size_t>(chunk.size(), 1000);
      read.append(chunk.substr(0, n));
      stream.skip(n);
    }
    ASSERT_TRUE(stream.seek(static_cast<std::int64_t>(from)));
    for (int c; (c = stream.readByte()) >= 0;) read.push_back(static_cast<char>(c));
    const std::string expected =
        content.substr(0, read.size() - (content.size() - from)) + content.substr(from);
    EXPECT_EQ(read.size(), expected.size());
    EXPECT_EQ(FirstDifference(read, expected), expected.size());
    EXPECT_TRUE(stream.failed());
    EXPECT_TRUE(stream.close());
  }
}

// The read hook is told of every read on the thread, before the stream hands out its bytes:
// the buffer that holds the bytes at hand, as threadBufferPlace names it, is the one the hook was
// told of last, with those bytes at that offset, also after a seek; the end comes as no bytes.
TEST_F(FileThreadStreams, ReadAheadTheHookSeesEachReadBeforeTheStreamHandsItOut) {
  const std::string content = Pattern(3 * Buffer + 777);
  ASSERT_TRUE(stream.open(dir.file("IN.ASM", content), BufferedFile::Mode::Read));
  std::vector<std::string> seen(BufferedFile::ReadAheadBytes / Buffer);
  bool sawEnd = false;
  ASSERT_TRUE(stream.readAhead(BudgetCharge(BufferedFile::ReadAheadBytes),
                               [&](std::size_t buffer, std::string_view bytes) {
                                 if (bytes.empty()) sawEnd = true;
                                 seen.at(buffer) = bytes;
                               }));
  std::string read;
  const auto readUpTo = [&](std::size_t size) {
    for (std::string_view chunk; read.size() < size && !(chunk = stream.peek()).empty();) {
      const std::optional<BufferedFile::ThreadBufferPlace> place = stream.threadBufferPlace();
      ASSERT_TRUE(place);
      ASSERT_EQ(std::string_view(seen.at(place->buffer)).substr(place->offset), chunk);
      const std::size_t n = std::min<std::size_t>(chunk.size(), 5000);
      read.append(chunk.substr(0, n));
      stream.skip(n);
    }
  };
  readUpTo(Buffer + 100);
  const std::size_t from = Buffer / 3;
  ASSERT_TRUE(stream.seek(static_cast<std::int64_t>(from)));
  read.resize(from);
  readUpTo(content.size());
  EXPECT_EQ(FirstDifference(read, content), content.size());
  EXPECT_TRUE(stream.peek().empty());  // which waits for the read past the end
  EXPECT_TRUE(sawEnd);
  EXPECT_TRUE(stream.close());
  EXPECT_FALSE(stream.threadBufferPlace());
}

// A read that fails ahead (or finds the file shorter than it was) ends the stream where it
// failed, as a read in place would.
TEST_F(FileThreadStreams, AReadThatFailsAheadEndsTheStreamThere) {
  for (int error : {EIO, 0}) {
    SCOPED_TRACE(error);
    const std::string content = Pattern(3 * Buffer);
    ASSERT_TRUE(stream.open(dir.file("IN.ASM", content), BufferedFile::Mode::Read));
    faults.fail(FileStep::Read, 3, error);
    ASSERT_TRUE(stream.readAhead(BudgetCharge(BufferedFile::ReadAheadBytes)));
    std::string read;
    for (std::string_view chunk; !(chunk = stream.peek()).empty(); stream.skip(chunk.size())) {
      read.append(chunk);
    }
    // The bytes of the two reads before the failed one, and no more.
    EXPECT_TRUE(content.starts_with(read));
    EXPECT_GT(read.size(), BufferedFile::BufferSize);
    EXPECT_LT(read.size(), content.size());
    EXPECT_TRUE(stream.failed());
    stream.close();
    ClearFileFaults();
  }
}

}  // namespace

}  // namespace varnel::test
