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
  EXPECT_EQ(during.Listing, c.unfinished);
  EXPECT_EQ(during.Object, c.object);
  const RunResult finished = AssembleHere(c.files, true);
  EXPECT_EQ(finished.Listing, c.finished);
  EXPECT_EQ(finished.Object, c.object);
  EXPECT_EQ(finished.ErrorCode, c.error);
  if (c.error == ErrNone) {
    EXPECT_EQ(finished.ErrorDetail, "");
  }
  EXPECT_EQ(finished.CurrentFileName, c.errorFile);
}

INSTANTIATE_TEST_SUITE_P(Programs, Golden, ::testing::ValuesIn(GoldenCasesWithObject(true)),
                         [](const auto& info) { return TestName(info.param.name); });

TEST(GoldenOutcome, UndefinedLabelIsNamedAfterTheMessage) {
  varnel::SetHeapBudget(VARNEL_HEAP_LARGE);
  const GoldenCase c = ReadGoldenCase(GoldenRoot / "undefined_labels");
  const RunResult r = AssembleHere(c.files);
  EXPECT_EQ(r.ErrorDetail, "GHOST2");
  EXPECT_TRUE(r.HasObject);
  // Found after the last line: shown at the last field read, the empty one at the file's end.
  const auto size = static_cast<std::int64_t>(c.files.at("PROG.ASM").size());
  EXPECT_EQ(r.CurrentFileName, "PROG.ASM");
  EXPECT_EQ(r.ErrorStart, size);
  EXPECT_EQ(r.ErrorEnd, size);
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
  EXPECT_EQ(r.ErrorCode, c.error);
  EXPECT_EQ(r.CurrentFileName, c.errorFile);
  EXPECT_EQ(r.ErrorStart, c.errorStart);
  EXPECT_EQ(r.ErrorEnd, c.errorEnd);
  EXPECT_EQ(r.Listing, c.finished);
  EXPECT_FALSE(r.HasObject);
}

INSTANTIATE_TEST_SUITE_P(Runs, GoldenErrors, ::testing::ValuesIn(GoldenCasesWithObject(false)),
                         [](const auto& info) { return TestName(info.param.name); });

}  // namespace

}  // namespace varnel::test
