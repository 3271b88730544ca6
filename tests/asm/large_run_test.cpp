// A large source is read ahead and its listing written behind, on threads of their own, where
// the budget has room for their buffers: the files come out the same as without them, and the
// buffers are charged to the budget while the run lasts.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <string>

#include "asm/assemble.h"
#include "asm/errors.h"
#include "asm/line_index.h"
#include "platform/buffered_file.h"
#include "platform/heap_budget.h"
#include "tests/asm/run.h"

namespace varnel::test {

namespace {

// Several of the threads' buffers of source: code lines with forward references (their cells
// are patched at the end), now and then with continuation lines, labels for the symbol table,
// and comment lines between them.
std::string LargeSource() {
  std::string source = " EQU R1 $0011\r\n";
  const std::string comment = "; a comment line, of the kind most lines of a large source are\r\n";
  int label = 0;
  for (; source.size() < 3 * BufferedFile::ThreadWorthFrom / 2; ++label) {
    const std::string next = "L" + std::to_string(label + 1);
    source += "L" + std::to_string(label) + ": ADD " + next + ", #1, (R1)\r\n";
    if (label % 50 == 0) source += " DW 1, " + next + ", 2, 3, " + next + ", " + next + "\r\n";
    for (int c = 0; c < 6; ++c) source += comment;
  }
  return source + "L" + std::to_string(label) + ":\r\n";
}

struct LargeRun {
  RunResult result;
  std::size_t leastFreeKiB = 0;  // of the memory reports during the run
};

// Room for the run's records but none to spare for the threads' buffers.
constexpr std::size_t NoRoomForThreads = std::size_t{3} << 20;

// A run in a fresh directory, where a listing of an earlier run may lie already.
LargeRun AssembleLarge(const std::string& source, std::size_t memoryBudget,
                       KeyPoll* keyPoll = nullptr, bool earlierListing = false) {
  ScratchDirectory dir;
  dir.file("PROG.ASM", source);
  if (earlierListing) dir.file("PROG.LST", "an earlier listing\r\n");
  RecordingProgress progress;
  NoKeys noKeys;
  KeyPoll& keys = keyPoll ? *keyPoll : noKeys;
  const AsmOutcome outcome = Assemble({dir.at("PROG.ASM"), true, memoryBudget}, progress, keys);
  LargeRun run{Outcome(outcome, dir), HeapFree() / 1024};
  for (const std::string& report : progress.reports) {
    if (report.starts_with("memory ")) {
      run.leastFreeKiB = std::min<std::size_t>(run.leastFreeKiB, std::stoul(report.substr(7)));
    }
  }
  return run;
}

TEST(LargeRuns, ThreadsMakeTheSameFilesAndAreChargedToTheBudget) {
  const std::string source = LargeSource();
  const std::size_t before = HeapFree();
  // Room for the run's records but none to spare for the threads' buffers.
  const LargeRun plain = AssembleLarge(source, NoRoomForThreads);
  const LargeRun threaded = AssembleLarge(source, 0);
  EXPECT_EQ(HeapFree(), before);
  ASSERT_EQ(plain.result.errorCode, 0);
  ASSERT_EQ(threaded.result.errorCode, 0);
  EXPECT_TRUE(plain.result.listing == threaded.result.listing);
  // Large enough for its symbol table to be written behind as well.
  EXPECT_GE(plain.result.listing.size(), BufferedFile::ThreadWorthFrom);
  EXPECT_EQ(plain.result.object, threaded.result.object);
  // The threaded run shows its buffers, and the index of the lines read ahead, as memory taken.
  const std::size_t buffersKiB =
      (BufferedFile::ReadAheadBytes + SourceLineIndex::Bytes + BufferedFile::WriteBehindBytes) /
      1024;
  EXPECT_LE(threaded.leastFreeKiB, before / 1024 - buffersKiB);
}

// Keys that give Escape at the poll-th look at the keyboard.
struct EscapeAt : KeyPoll {
  int poll = 0;
  int polls = 0;
  std::optional<int> pollKey() override {
    if (++polls < poll) return std::nullopt;
    return KeyEscape;
  }
};

// Whatever ends the line loop early, the listing holds the same lines with the threads as
// without them.
TEST(LargeRuns, ARunEndedEarlyListsTheSameLinesWithTheThreads) {
  const std::string source = LargeSource();
  const std::size_t half = source.find('\n', source.size() / 2) + 1;
  struct Case {
    const char* name;
    std::string source;
    int escapeAt;  // at the so many-th look at the keyboard; 0: none
    bool earlierListing;
    int errorCode;
  };
  const Case cases[] = {
      {"an error", source.substr(0, half) + " NOSUCH 1\r\n" + source.substr(half), 0, false,
       ErrUnknownCommand},
      {"Escape", source, 400, false, ErrUserAbort},
      // The listing is abandoned: the earlier one stays.
      {"its own listing included", source + " INCLUDE PROG.LST\r\n", 0, true, ErrFileNotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EscapeAt plainKeys, threadedKeys;
    plainKeys.poll = threadedKeys.poll = c.escapeAt > 0 ? c.escapeAt : INT_MAX;
    const std::size_t before = HeapFree();
    const LargeRun plain = AssembleLarge(c.source, NoRoomForThreads, &plainKeys, c.earlierListing);
    const LargeRun threaded = AssembleLarge(c.source, 0, &threadedKeys, c.earlierListing);
    EXPECT_EQ(HeapFree(), before);
    EXPECT_EQ(plain.result.errorCode, c.errorCode);
    EXPECT_EQ(threaded.result.errorCode, c.errorCode);
    EXPECT_EQ(threaded.result.line, plain.result.line);
    EXPECT_GT(plain.result.listing.size(), 0u);
    EXPECT_TRUE(plain.result.listing == threaded.result.listing);
    EXPECT_LE(threaded.leastFreeKiB, before / 1024 - BufferedFile::WriteBehindBytes / 1024);
  }
}

// Labels of the data section, whose values the fixup pass moves, in a large listing: its symbol
// table is the same with the threads as without, also where an undefined label stops the move
// halfway (the labels defined after it are moved, those before it are not).
TEST(LargeRuns, DataLabelsHaveTheSameValuesWithAndWithoutTheThreads) {
  for (const bool undefined : {false, true}) {
    const std::string source = LargeSource() + " DATA\r\nD1: BW 2\r\n CODE\r\n" +
                               (undefined ? " DW GHOST\r\n" : "") +
                               " DATA\r\nD2: BW 1\r\n CODE\r\n DW D1, D2\r\n";
    const LargeRun plain = AssembleLarge(source, std::size_t{3} << 20);
    const LargeRun threaded = AssembleLarge(source, 0);
    EXPECT_EQ(plain.result.errorCode, undefined ? ErrUndefinedLabel : ErrNone);
    EXPECT_EQ(threaded.result.errorCode, plain.result.errorCode);
    EXPECT_NE(plain.result.listing.find("D2"), std::string::npos);
    EXPECT_TRUE(plain.result.listing == threaded.result.listing) << undefined;
  }
}

// Lines of every kind, one after another: labels, local labels, constants (in either case),
// comments of every length up to several hundred characters, blank lines, separators alone, a
// NUL, quotes with separators in them, lines ending in LF alone, and code that refers back to the
// labels.
std::string MixedLines(std::size_t size) {
  std::string source = " EQU R1 $0011\r\n";
  for (std::size_t i = 0; source.size() < size; ++i) {
    const std::string n = std::to_string(i);
    switch (i % 12) {
      case 0:
        source += "L" + n + ": ; label\r\n";
        break;
      case 1:
        source += "\tEQU C" + n + " " + n + "+4\r\n";
        break;
      case 2:
        source += "; comment " + std::string(i % 37, 'x') + "\r\n";
        break;
      case 3:
        source += "\r\n";
        break;
      case 4:
        source += " \t, \r\n";
        break;
      case 5:
        source += ";" + std::string(200 + i * 37 % 500, 'y') + "\r\n";
        break;
      case 6:
        source += "  equ c" + n + "x 5\n";
        break;
      case 7:
        source += "  ADD L" + std::to_string(i - 7) + ", #1, (R1) ; back\r\n";
        break;
      case 8:
        source += std::string("\0 nul\r\n", 7);
        break;
      case 9:
        source += "  DB \"c d\", \"e,f\"\r\n";
        break;
      case 10:
        source += ".LOCAL" + n + ": ; local\r\n";
        break;
      default:
        source += "L" + n + ":\r\n";
        break;
    }
  }
  return source;
}

// The run with the threads ends as the one without them, file for file, and with the expected
// error at the same place.
void ExpectSameRunWithThreads(const std::string& source, int error = ErrNone) {
  const std::size_t before = HeapFree();
  // Room for the run's records but none to spare for the threads' buffers.
  const LargeRun plain = AssembleLarge(source, std::size_t{4} << 20);
  const LargeRun threaded = AssembleLarge(source, 0);
  EXPECT_EQ(HeapFree(), before);
  EXPECT_EQ(plain.result.errorCode, error);
  EXPECT_EQ(threaded.result.errorCode, plain.result.errorCode);
  EXPECT_EQ(threaded.result.errorStart, plain.result.errorStart);
  EXPECT_EQ(threaded.result.errorEnd, plain.result.errorEnd);
  EXPECT_EQ(threaded.result.line, plain.result.line);
  EXPECT_EQ(threaded.result.column, plain.result.column);
  EXPECT_TRUE(threaded.result.listing == plain.result.listing);
  EXPECT_EQ(threaded.result.object, plain.result.object);
  EXPECT_LE(threaded.leastFreeKiB, before / 1024 - BufferedFile::ReadAheadBytes / 1024);
}

// The lines of the buffers read ahead are indexed on the reading thread: lines across the
// buffers' ends (long ones among them), lines too long for the index inside a buffer, buffers of
// more lines, or more lines with fields, than the index keeps, and an error far into the file
// are read as without the threads.
TEST(LargeRuns, LinesIndexedAheadAreReadAsWithoutTheThreads) {
  const std::size_t size = 5 * BufferedFile::ThreadWorthFrom / 4;
  {
    SCOPED_TRACE("lines of every kind");
    ExpectSameRunWithThreads(MixedLines(size));
  }
  {
    SCOPED_TRACE("many short lines, then many with fields");
    std::string source;
    while (source.size() < BufferedFile::ThreadBufferSize * 3 / 2) source += ";\r\n";
    while (source.size() < BufferedFile::ThreadBufferSize * 3) source += "IF 1\r\nENDIF\r\n";
    ExpectSameRunWithThreads(source + MixedLines(size / 2));
  }
  {
    SCOPED_TRACE("an error far into the file");
    ExpectSameRunWithThreads(MixedLines(size) + "  FOO ; no such command\r\n" +
                                 MixedLines(BufferedFile::ThreadBufferSize),
                             ErrUnknownCommand);
  }
}

// As many labels as a run can keep only without the threads' buffers: the threads give them
// back, and the run ends as it would have without them.
TEST(LargeRuns, TheThreadsGiveTheirBuffersBackToTheRunsRecords) {
  std::string source;
  for (int i = 100000; i < 200000; ++i) source += "L" + std::to_string(i) + ": ; a label line\r\n";
  ASSERT_GE(source.size(), BufferedFile::ThreadWorthFrom);
  // The threads start, and their buffers leave less than the 100,000 records need.
  const std::size_t budget = std::size_t{29} << 18;  // 7.25 MiB
  const LargeRun tight = AssembleLarge(source, budget);
  const LargeRun roomy = AssembleLarge(source, 0);
  ASSERT_EQ(tight.result.errorCode, 0);
  EXPECT_TRUE(tight.result.listing == roomy.result.listing);
  const std::size_t buffersKiB =
      (BufferedFile::ReadAheadBytes + BufferedFile::WriteBehindBytes) / 1024;
  EXPECT_LE(tight.leastFreeKiB, budget / 1024 - buffersKiB);
}

}  // namespace

}  // namespace varnel::test
