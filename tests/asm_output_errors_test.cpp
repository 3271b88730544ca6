// A listing or object file whose writes fail (a full disk) ends the run with error 16.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "asm/assemble.h"
#include "asm/errors.h"
#include "tests/asm_run.h"

namespace {

// In a child process: files may grow to `limit` bytes only; the run's error and detail are
// reported as exit status and on stderr.
[[noreturn]] void AssembleWithFileLimit(const std::string& source, rlim_t limit, bool listing) {
  std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
  const rlimit cap{limit, limit};
  setrlimit(RLIMIT_FSIZE, &cap);
  const AsmOutcome s = asmtest::AssembleQuietly(source, listing);
  std::fprintf(stderr, "%d%s\n", s.ErrorCode, s.Detail.c_str());
  std::_Exit(s.ErrorCode);
}

std::string Lines(int count, const std::string& line) {
  std::string text;
  for (int i = 0; i < count; ++i) text += line;
  return text;
}

TEST(OutputErrors, ListingThatCannotBeWrittenStopsTheRun) {
  asmtest::TempDir dir;
  const std::string source = dir.Write("PROG.ASM", Lines(400, "  ADD 1, 2, 3 ; a listed line\r\n"));
  EXPECT_EXIT(AssembleWithFileLimit(source, 4096, false), testing::ExitedWithCode(ErrFileNotFound),
              "16: .*PROG\\.LST");
}

TEST(OutputErrors, ObjectFileThatCannotBeWrittenStopsTheRun) {
  asmtest::TempDir dir;
  const std::string source = dir.Write("PROG.ASM", "  NOLIST\r\n  BW 5000\r\n");
  EXPECT_EXIT(AssembleWithFileLimit(source, 4096, false), testing::ExitedWithCode(ErrFileNotFound),
              "16: .*PROG\\.OBJ");
}

TEST(OutputErrors, FinishedListingThatCannotBeWrittenStopsTheRun) {
  asmtest::TempDir dir;
  std::string source = "  NOLIST\r\n";
  for (int i = 0; i < 300; ++i) source += "L" + std::to_string(i) + ": ADD 1, 2, 3\r\n";
  const std::string name = dir.Write("PROG.ASM", source);
  EXPECT_EXIT(AssembleWithFileLimit(name, 4096, true), testing::ExitedWithCode(ErrFileNotFound),
              "16: .*PROG\\.LST");
}

}  // namespace
