// Whole programs worked out by hand (tests/asm/golden/): the exact object file and listing of
// each, unfinished and finished, and the outcome of runs that stop at an error.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>

#include "asm/errors.h"
#include "platform/heap_budget.h"
#include "tests/asm/golden_case.h"
#include "tests/asm/in_current_dir.h"

using namespace varnel::assembler;

namespace varnel::test {

namespace {

// A case's folder name as a test name: its letters and digits.
std::string TestName(const std::string& folder) {
  std::string name;
  for (char c : folder) {
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  }
  return name;
}

class Golden : public ::testing::TestWithParam<GoldenCase> {
 protected:
  void SetUp() override { varnel::SetHeapBudget(VARNEL_HEAP_LARGE); }
};

TEST_P(Golden, ObjectAndListingsToTheByte) {
  const GoldenCase& c = GetParam();
  const RunResult during = AssembleHere(c.files, false);
  EXPECT_EQ(during.listing, c.unfinished);
  EXPECT_EQ(during.object, c.object);
  const RunResult finished = AssembleHere(c.files, true);
  EXPECT_EQ(finished.listing, c.finished);
  EXPECT_EQ(finished.object, c.object);
  EXPECT_EQ(finished.errorCode, c.error);
  if (c.error == ErrNone) {
    EXPECT_EQ(finished.errorDetail, "");
  }
  EXPECT_EQ(finished.currentFileName, c.errorFile);
}

INSTANTIATE_TEST_SUITE_P(Programs, Golden, ::testing::ValuesIn(GoldenCasesWithObject(true)),
                         [](const auto& info) { return TestName(info.param.name); });

TEST(GoldenOutcome, UndefinedLabelIsNamedAfterTheMessage) {
  varnel::SetHeapBudget(VARNEL_HEAP_LARGE);
  const GoldenCase c = ReadGoldenCase(GoldenRoot / "undefined_labels");
  const RunResult r = AssembleHere(c.files);
  EXPECT_EQ(r.errorDetail, "GHOST2");
  EXPECT_TRUE(r.hasObject);
  // Found after the last line: shown at the last field read, the empty one at the file's end.
  const auto size = static_cast<std::int64_t>(c.files.at("PROG.ASM").size());
  EXPECT_EQ(r.currentFileName, "PROG.ASM");
  EXPECT_EQ(r.errorStart, size);
  EXPECT_EQ(r.errorEnd, size);
}

// Runs that stop at an error: the listing holds the lines up to and including the line in
// error, placeholders stay, no symbol table, no object file.
class GoldenErrors : public ::testing::TestWithParam<GoldenCase> {
 protected:
  void SetUp() override { varnel::SetHeapBudget(VARNEL_HEAP_LARGE); }
};

TEST_P(GoldenErrors, StopAfterTheLineInError) {
  const GoldenCase& c = GetParam();
  const RunResult r = AssembleHere(c.files, true);
  EXPECT_EQ(r.errorCode, c.error);
  EXPECT_EQ(r.currentFileName, c.errorFile);
  EXPECT_EQ(r.errorStart, c.errorStart);
  EXPECT_EQ(r.errorEnd, c.errorEnd);
  EXPECT_EQ(r.listing, c.finished);
  EXPECT_FALSE(r.hasObject);
}

INSTANTIATE_TEST_SUITE_P(Runs, GoldenErrors, ::testing::ValuesIn(GoldenCasesWithObject(false)),
                         [](const auto& info) { return TestName(info.param.name); });

}  // namespace

}  // namespace varnel::test
