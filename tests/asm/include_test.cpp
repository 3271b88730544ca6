#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "asm/errors.h"
#include "platform/heap_budget.h"
#include "tests/asm/in_current_dir.h"
#include "tests/support/as_ordinary_user.h"

using namespace varnel::assembler;

namespace varnel::test {

namespace {

using Files = std::map<std::string, std::string>;
using Words = std::vector<std::uint16_t>;

struct IncludeCase {
  Files files;
  Words object;
};

class Includes : public ::testing::TestWithParam<IncludeCase> {
 protected:
  void SetUp() override { varnel::SetHeapBudget(VARNEL_HEAP_LARGE); }
};

TEST_P(Includes, InsertTheLinesOfTheFile) {
  const auto result = AssembleHere(GetParam().files);
  EXPECT_EQ(result.errorCode, ErrNone) << ErrorMessage(result.errorCode);
  EXPECT_EQ(result.objectWords(), GetParam().object);
}

INSTANTIATE_TEST_SUITE_P(
    Files, Includes,
    ::testing::Values(
        IncludeCase{{{"PROG.ASM", "DW 1\nINCLUDE PARTS\nDW 3\n"}, {"PARTS.ASM", "DW 2\n"}},
                    {3, 3, 1, 2, 3}},
        // The extension is always .ASM; the name is found whatever its case on disk.
        IncludeCase{{{"PROG.ASM", "INCLUDE PARTS.TXT\n"}, {"PARTS.ASM", "DW 2\n"}}, {1, 1, 2}},
        IncludeCase{{{"PROG.ASM", "include parts\n"}, {"parts.asm", "DW 2\n"}}, {1, 1, 2}},
        // Names defined in the included file stay defined.
        IncludeCase{{{"PROG.ASM", "INCLUDE DEFS\nM\nDW K\n"},
                     {"DEFS.ASM", "EQU K 5\nMACRO M\nDW 4\nENDM\n"}},
                    {2, 2, 4, 5}},
        // A data section left open in the included file ends with it.
        IncludeCase{{{"PROG.ASM", "INCLUDE D\nDW 5\n"}, {"D.ASM", "DATA\nBW 2\n"}}, {3, 1, 5}},
        // The rest of a running expansion comes first, then the file, then the main file.
        IncludeCase{{{"PROG.ASM", "MACRO M\nINCLUDE P\nDW 2\nENDM\nM\nDW 3\n"}, {"P.ASM", "DW 1"}},
                    {3, 3, 2, 1, 3}},
        // An INCLUDE on the last line, without a line end.
        IncludeCase{{{"PROG.ASM", "DW 1\nINCLUDE P"}, {"P.ASM", "DW 2\n"}}, {2, 2, 1, 2}},
        IncludeCase{{{"PROG.ASM", "INCLUDE E\nDW 1\n"}, {"E.ASM", ""}}, {1, 1, 1}},
        // One file after another.
        IncludeCase{{{"PROG.ASM", "INCLUDE A\nINCLUDE B\nINCLUDE A\n"},
                     {"A.ASM", "DW 1\n"},
                     {"B.ASM", "DW 2\n"}},
                    {3, 3, 1, 2, 1}}));

class IncludeRuns : public ::testing::Test {
 protected:
  void SetUp() override { varnel::SetHeapBudget(VARNEL_HEAP_LARGE); }
};

TEST_F(IncludeRuns, IncludedLinesAreListedInPlace) {
  const auto result = AssembleHere({{"PROG.ASM", "INCLUDE P\nDW 2\n"}, {"P.ASM", "DW 1\n"}});
  ASSERT_EQ(result.errorCode, ErrNone);
  EXPECT_EQ(ListingLines(result.listing), (std::vector<std::string>{
                                              "0000:                    |INCLUDE P",
                                              "0000:0001                |DW 1",
                                              "0001:0002                |DW 2",
                                          }));
}

TEST_F(IncludeRuns, IncludeInAnIncludedFileIsCyclic) {
  for (const Files& files : {Files{{"PROG.ASM", "INCLUDE A\n"}, {"A.ASM", "INCLUDE B\n"}},
                             Files{{"PROG.ASM", "INCLUDE A\n"}, {"A.ASM", "DW 1\nINCLUDE A\n"}}}) {
    const auto result = AssembleHere(files);
    EXPECT_EQ(result.errorCode, ErrCyclicInclude);
    EXPECT_EQ(result.currentFileName, "A.ASM");
  }
}

TEST_F(IncludeRuns, MainFileIncludingItselfIsReadOnceMore) {
  const std::string source = "DW 1\nINCLUDE PROG\nDW 2\n";
  const auto result = AssembleHere({{"PROG.ASM", source}});
  EXPECT_EQ(result.errorCode, ErrCyclicInclude);
  EXPECT_EQ(result.currentFileName, "PROG.ASM");
  EXPECT_EQ(ListingLines(result.listing), (std::vector<std::string>{
                                              "0000:0001                |DW 1",
                                              "0001:                    |INCLUDE PROG",
                                              "0001:0001                |DW 1",
                                              "0002:                    |INCLUDE PROG",
                                          }));
}

// The run stops naming the missing file, while the range is the name in the INCLUDE line of
// the main file; the detail stays empty. A FIFO is no file to read: the run never waits on it.
TEST_F(IncludeRuns, FileThatCannotBeReadIsNotFound) {
  const std::string source = "DW 1\nINCLUDE PARTS\nDW 2\n";
  for (const Files& files :
       {Files{{"PROG.ASM", source}}, Files{{"PROG.ASM", source}, {"PARTS.ASM/", ""}},
        Files{{"PROG.ASM", source}, {"PARTS.ASM|", ""}}}) {
    const auto result = AssembleHere(files);
    EXPECT_EQ(result.errorCode, ErrFileNotFound);
    EXPECT_EQ(result.currentFileName, "PARTS.ASM");
    EXPECT_EQ(result.rangeFileName, "PROG.ASM");
    EXPECT_EQ(result.errorStart, 13);
    EXPECT_EQ(result.errorEnd, 18);
    EXPECT_EQ(result.line, 2);
    EXPECT_EQ(result.column, 9);
    EXPECT_EQ(result.errorDetail, "");
  }
}

TEST_F(IncludeRuns, UnreadableFileIsNotFound) {
  ScratchDirectory dir;
  dir.file("PARTS.ASM", "DW 1\n");
  chmod(dir.at("PARTS.ASM").c_str(), 0);
  chmod(dir.path().c_str(), 0755);
  // Root reads every file: the run is an ordinary user's, in a directory of its own.
  EXPECT_TRUE(AsOrdinaryUser([&] {
    return AssembleHere({{"PROG.ASM", "INCLUDE " + dir.at("PARTS") + "\n"}}).errorCode ==
           ErrFileNotFound;
  }));
}

TEST_F(IncludeRuns, ErrorInTheIncludedFileIsShownThere) {
  const auto result =
      AssembleHere({{"PROG.ASM", "DW 1\nINCLUDE P\nDW 2\n"}, {"P.ASM", "DW 1\nDB 256\n"}});
  EXPECT_EQ(result.errorCode, ErrParameterExpected);
  EXPECT_EQ(result.currentFileName, "P.ASM");
  EXPECT_EQ(result.errorEnd, 11);  // the DB line of the included file
}

// The run stops in the included file: it does not go back to the main file after the error.
TEST_F(IncludeRuns, DefinitionWithoutEndmEndsInTheIncludedFile) {
  const std::string part = "DW 1\nMACRO M\nDW 2\n";
  const auto result =
      AssembleHere({{"PROG.ASM", "INCLUDE P\nDW 2\nDW 3\nDW 4\nDW 5\n"}, {"P.ASM", part}});
  EXPECT_EQ(result.errorCode, ErrEndmExpected);
  EXPECT_EQ(result.currentFileName, "P.ASM");
  EXPECT_EQ(result.errorStart, static_cast<std::int64_t>(part.size()));
  EXPECT_EQ(result.errorEnd, static_cast<std::int64_t>(part.size()));
}

TEST_F(IncludeRuns, InsideTheDataSectionIncludeIsUnknown) {
  EXPECT_EQ(AssembleHere({{"PROG.ASM", "DATA\nINCLUDE P\n"}, {"P.ASM", ""}}).errorCode,
            ErrUnknownCommand);
}

}  // namespace

}  // namespace varnel::test
