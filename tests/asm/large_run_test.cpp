// A large source is read ahead and its listing written behind, on threads of their own, where
// the budget has room for their buffers: the files come out the same as without them, and the
// buffers are charged to the budget while the run lasts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "asm/assemble.h"
#include "asm/errors.h"
#include "platform/buffered_file.h"
#include "platform/heap_budget.h"
#include "tests/asm/run.h"

namespace varnel::test {

namespace {

// Several of the threads' buffers of source: code lines with forward references (their cells
// are patched at the end), labels for the symbol table, and comment lines between them.
std::string LargeSource() {
  std::string source = " EQU R1 $0011\r\n";
  const std::string comment = "; a comment line, of the kind most lines of a large source are\r\n";
  int label = 0;
  for (; source.size() < 3 * BufferedFile::ThreadWorthFrom / 2; ++label) {
    source +=
        "L" + std::to_string(label) + ": ADD L" + std::to_string(label + 1) + ", #1, (R1)\r\n";
    for (int c = 0; c < 6; ++c) source += comment;
  }
  return source + "L" + std::to_string(label) + ":\r\n";
}

struct LargeRun {
  RunResult result;
  std::size_t leastFreeKiB = 0;  // of the memory reports during the run
};

LargeRun AssembleLarge(const std::string& source, std::size_t memoryBudget) {
  ScratchDirectory dir;
  dir.file("PROG.ASM", source);
  RecordingProgress progress;
  NoKeys keys;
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
  const LargeRun plain = AssembleLarge(source, std::size_t{3} << 20);
  const LargeRun threaded = AssembleLarge(source, 0);
  EXPECT_EQ(HeapFree(), before);
  ASSERT_EQ(plain.result.errorCode, 0);
  ASSERT_EQ(threaded.result.errorCode, 0);
  EXPECT_TRUE(plain.result.listing == threaded.result.listing);
  // Large enough for its symbol table to be written behind as well.
  EXPECT_GE(plain.result.listing.size(), BufferedFile::ThreadWorthFrom);
  EXPECT_EQ(plain.result.object, threaded.result.object);
  // The threaded run shows its buffers as memory taken.
  const std::size_t buffersKiB =
      (BufferedFile::ReadAheadBytes + BufferedFile::WriteBehindBytes) / 1024;
  EXPECT_LE(threaded.leastFreeKiB, before / 1024 - buffersKiB);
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
