#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "asm/errors.h"
#include "platform/heap_budget.h"
#include "tests/asm/in_current_dir.h"

using namespace varnel::assembler;

namespace varnel::test {

namespace {

using Words = std::vector<std::uint16_t>;

struct ConditionalCase {
  const char* source;
  Words object;
};

void PrintTo(const ConditionalCase& c, std::ostream* os) {
  *os << '"' << c.source << '"';
}

class Conditionals : public ::testing::TestWithParam<ConditionalCase> {
 protected:
  void SetUp() override { varnel::SetHeapBudget(VARNEL_HEAP_LARGE); }
};

TEST_P(Conditionals, AssembleTheChosenLines) {
  const auto result = AssembleHere({{"PROG.ASM", GetParam().source}});
  EXPECT_EQ(result.errorCode, ErrNone) << ErrorMessage(result.errorCode);
  EXPECT_EQ(result.objectWords(), GetParam().object);
}

INSTANTIATE_TEST_SUITE_P(
    Skips, Conditionals,
    ::testing::Values(
        ConditionalCase{"IF 0\nDW 1\nELSE\nDW 2\nENDIF\nDW 3\n", {2, 2, 2, 3}},
        ConditionalCase{"IF 1\nDW 1\nELSE\nDW 2\nENDIF\nDW 3\n", {2, 2, 1, 3}},
        ConditionalCase{"EQU A 5\nIF A=5\nDW 1\nENDIF\nIF A=4\nDW 2\nENDIF\n", {1, 1, 1}},
        ConditionalCase{"IF 0\nIF 1\nDW 1\nENDIF\nDW 2\nENDIF\nDW 3\n", {1, 1, 3}},
        // An inner ELSE at depth 2 does not end the skip.
        ConditionalCase{"IF 0\nIF 1\nELSE\nDW 1\nENDIF\nDW 2\nENDIF\nDW 3\n", {1, 1, 3}},
        // ELSE skips to its own ENDIF, over nested parts and their ELSE.
        ConditionalCase{"IF 1\nDW 1\nELSE\nIF 1\nDW 2\nELSE\nDW 5\nENDIF\nDW 3\nENDIF\nDW 4\n",
                        {2, 2, 1, 4}},
        // Only a line's first field counts: a label in front hides the directive.
        ConditionalCase{"IF 0\nX: ENDIF\nDW 1\nENDIF\nDW 2\n", {1, 1, 2}},
        // Skipped lines define nothing and follow no INCLUDE.
        ConditionalCase{"IF 0\nX: DW 1\nMACRO M\nINCLUDE NONE\nENDIF\nX: DW 2\n", {1, 1, 2}},
        // A name defined further down counts as 0 here, without error.
        ConditionalCase{"IF FWD\nDW 1\nENDIF\nFWD: DW 2\n", {1, 1, 2}},
        ConditionalCase{"ENDIF\nELSE\nDW 1\nENDIF\nDW 2\n", {1, 1, 2}},
        ConditionalCase{"if 0\ndw 1\nendif\ndw 2\n", {1, 1, 2}},
        // A skip begun in a body goes on in the text after the call.
        ConditionalCase{"MACRO M\nIF 0\nENDM\nM\nDW 1\nENDIF\nDW 2\n", {1, 1, 2}},
        // The condition of the last line without a line end.
        ConditionalCase{"DW 1\nIF 1", {1, 1, 1}}));

class ConditionalRuns : public ::testing::Test {
 protected:
  void SetUp() override { varnel::SetHeapBudget(VARNEL_HEAP_LARGE); }
};

TEST_F(ConditionalRuns, NoneOfTheDirectivesNorTheDroppedLinesIsListed) {
  const auto result = AssembleHere({{"PROG.ASM", "IF 0\nDW 1\nELSE\nDW 2\nENDIF\n"}});
  ASSERT_EQ(result.errorCode, ErrNone);
  EXPECT_EQ(ListingLines(result.listing),
            (std::vector<std::string>{"0000:0002                |DW 2"}));
}

TEST_F(ConditionalRuns, MissingOrBadConditionIsEqualExpected) {
  for (const char* source : {"IF\nDW 1\nENDIF\n", "IF 1+\nENDIF\n", "IF 1/0\nENDIF\n"}) {
    const auto result = AssembleHere({{"PROG.ASM", source}});
    EXPECT_EQ(result.errorCode, ErrEqualExpected) << source;
  }
}

TEST_F(ConditionalRuns, InsideTheDataSectionTheyAreUnknown) {
  for (const char* source : {"DATA\nIF 1\n", "DATA\nELSE\n", "DATA\nENDIF\n"}) {
    EXPECT_EQ(AssembleHere({{"PROG.ASM", source}}).errorCode, ErrUnknownCommand) << source;
  }
}

// A skip that meets the end of the file stops there, pointing at the directive that began it.
TEST_F(ConditionalRuns, SkipReachingTheEndOfTheFileStops) {
  struct Case {
    std::string source;
    std::string marked;
  };
  for (const Case& c : {Case{"DW 1\nIF 0\nDW 2\n", "0"}, Case{"IF 1\nELSE\nDW 2\n\n\n", "ELSE"},
                        Case{"IF 0\nIF 1\nENDIF", "0"}}) {
    const auto result = AssembleHere({{"PROG.ASM", c.source}});
    EXPECT_EQ(result.errorCode, ErrEndmExpected) << c.source;
    EXPECT_EQ(result.errorStart, static_cast<std::int64_t>(c.source.find(c.marked))) << c.source;
    EXPECT_EQ(result.errorEnd - result.errorStart, static_cast<std::int64_t>(c.marked.size()));
    EXPECT_FALSE(result.hasObject);
  }
}

TEST_F(ConditionalRuns, SkipReachingTheEndOfAnIncludedFileStopsInIt) {
  const auto result =
      AssembleHere({{"PROG.ASM", "INCLUDE PART\nENDIF\nDW 1\n"}, {"PART.ASM", "IF 0\nDW 2\n"}});
  EXPECT_EQ(result.errorCode, ErrEndmExpected);
  EXPECT_EQ(result.currentFileName, "PART.ASM");
  EXPECT_EQ(result.errorStart, 3);
}

TEST_F(ConditionalRuns, DeepNestingInASkippedPart) {
  std::string source = "IF 0\n";
  for (int i = 0; i < 1000; ++i) source += "IF 1\n";
  for (int i = 0; i < 1000; ++i) source += "ENDIF\n";
  source += "DW 1\nENDIF\nDW 2\n";
  const auto result = AssembleHere({{"PROG.ASM", source}});
  ASSERT_EQ(result.errorCode, ErrNone);
  EXPECT_EQ(result.objectWords(), (Words{1, 1, 2}));
}

// Skipped lines, definition lines and expanded lines are all counted: the progress of every
// 50th line comes at the 50th line read of any kind.
TEST_F(ConditionalRuns, LineCountCountsEveryLineRead) {
  ScratchDirectory dir;
  CurrentDirectory here(dir.path());
  const std::string counted = "IF 0\nA\nB\nENDIF\nMACRO M\nDW 1\nENDM\nM\n";
  // The counted lines, their body line and closing line, then plain lines up to the 49th line
  // and the file's end as the 50th; one line less reaches only 49.
  for (const int plain : {39, 38}) {
    std::string source = counted;
    for (int i = 0; i < plain; ++i) source += "DW 2\n";
    dir.file("PROG.ASM", source);
    RecordingProgress progress;
    varnel::NoKeys keys;
    ASSERT_EQ(Assemble({"PROG", false}, progress, keys).ErrorCode, ErrNone);
    const bool reported =
        std::count(progress.reports.begin(), progress.reports.end(), "lines 100") == 2;
    EXPECT_EQ(reported, plain == 39) << plain;
  }
}

}  // namespace

}  // namespace varnel::test
