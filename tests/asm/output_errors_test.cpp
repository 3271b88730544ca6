// An output whose writes fail (a full disk) ends the run with error 16 and keeps the previous
// file whole; a host that runs out of memory ends it with error 19. Neither aborts, and no
// temporary file is left behind.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "asm/assemble.h"
#include "asm/errors.h"
#include "platform/heap_budget.h"
#include "tests/asm/run.h"

using namespace varnel::assembler;

namespace varnel::test {

namespace {

// In a child process: files may grow to `limit` bytes only; the run's error and detail are
// reported as exit status and on stderr.
[[noreturn]] void AssembleWithFileLimit(const std::string& source, rlim_t limit, bool listing) {
  std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
  const rlimit cap{limit, limit};
  setrlimit(RLIMIT_FSIZE, &cap);
  const AsmOutcome s = AssembleQuietly(source, listing);
  std::fprintf(stderr, "%d%s\n", s.ErrorCode, s.Detail.c_str());
  std::_Exit(s.ErrorCode);
}

std::string Lines(int count, const std::string& line) {
  std::string text;
  for (int i = 0; i < count; ++i) text += line;
  return text;
}

std::vector<std::string> Entries(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

struct WriteFailure {
  const char* what;
  std::string source;
  bool listing;
  const char* failed;    // the output that cannot be written, as ErrorDetail ends
  bool listingReplaced;  // the other output was complete and replaced its old file
  bool objectReplaced;
  rlim_t limit = 4096;  // bytes a file may grow to
};

class OutputErrors : public ::testing::TestWithParam<WriteFailure> {};

void PrintTo(const WriteFailure& c, std::ostream* os) {
  *os << c.what;
}

TEST_P(OutputErrors, StopTheRunAndKeepThePreviousFile) {
  const WriteFailure& c = GetParam();
  ScratchDirectory dir;
  const std::string source = dir.file("PROG.ASM", c.source);
  dir.file("PROG.LST", "old listing");
  dir.file("PROG.OBJ", "old object");
  EXPECT_EXIT(AssembleWithFileLimit(source, c.limit, c.listing),
              testing::ExitedWithCode(ErrFileNotFound), std::string("16: .*") + c.failed);
  EXPECT_EQ(dir.read("PROG.LST") == "old listing", !c.listingReplaced);
  EXPECT_EQ(dir.read("PROG.OBJ") == "old object", !c.objectReplaced);
  EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"PROG.ASM", "PROG.LST", "PROG.OBJ"}));
}

std::string Labels(int count) {
  std::string source = "  NOLIST\r\n";
  for (int i = 0; i < count; ++i) source += "L" + std::to_string(i) + ": ADD 1, 2, 3\r\n";
  return source;
}

// Lines of labels, listed: some 64 bytes of listing a label, and 40 more in the symbol table.
std::string ListedLabels(int count) {
  std::string source;
  for (int i = 0; i < count; ++i) {
    source += "L" + std::to_string(i) + ": ; a listed line, long enough\r\n";
  }
  return source;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, OutputErrors,
    ::testing::Values(
        WriteFailure{"listing", Lines(400, "  ADD 1, 2, 3 ; a listed line\r\n"), false,
                     "PROG\\.LST", false, false},
        WriteFailure{"object file", "  NOLIST\r\n  BW 5000\r\n", false, "PROG\\.OBJ", true, false},
        WriteFailure{"finished listing", Labels(300), true, "PROG\\.LST", false, true},
        // Sources and listings large enough to be moved by threads of their own.
        WriteFailure{"listing written behind",
                     Lines(80000, "; a listed comment line, long enough\r\n"), false, "PROG\\.LST",
                     false, false},
        WriteFailure{"symbol table written behind", ListedLabels(40000), true, "PROG\\.LST", false,
                     true, rlim_t{3} << 20}));

#if defined(__SANITIZE_ADDRESS__)
#define VARNEL_ADDRESS_LIMIT_WORKS 0  // the sanitizer's shadow memory needs the address space
#else
#define VARNEL_ADDRESS_LIMIT_WORKS 1
#endif

// In a child process: the address space may grow by `extra` bytes only, the budget is far
// larger than that.
[[noreturn]] void AssembleWithAddressLimit(const std::string& source, rlim_t extra) {
  std::ifstream statm("/proc/self/statm");
  rlim_t pages = 0;
  statm >> pages;
  const rlim_t limit = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + extra;
  const rlimit cap{limit, limit};
  setrlimit(RLIMIT_AS, &cap);
  varnel::SetHeapBudget(std::size_t{1} << 40);
  const AsmOutcome s = AssembleQuietly(source, true);
  std::fprintf(stderr, "%d %s\n", s.ErrorCode, s.Message.c_str());
  std::_Exit(s.ErrorCode);
}

TEST(HostMemory, ExhaustedIsAnOverflowWithTheNormalResult) {
  if (!VARNEL_ADDRESS_LIMIT_WORKS) GTEST_SKIP() << "no address-space limit under the sanitizer";
  ScratchDirectory dir;
  std::string source;
  for (int i = 0; i < 600000; ++i) source += "L" + std::to_string(i) + ":\r\n";
  const std::string name = dir.file("PROG.ASM", source);
  EXPECT_EXIT(AssembleWithAddressLimit(name, 24 << 20), testing::ExitedWithCode(ErrOverflow),
              "19 .berlauf");
  EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"PROG.ASM", "PROG.LST"}));
}

}  // namespace

}  // namespace varnel::test
