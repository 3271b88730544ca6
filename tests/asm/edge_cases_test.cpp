// Edge cases of whole runs: runs one after another, listing cells of deferred words,
// listings of nested and cut-off expansions, and error positions of substituted operands.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "asm/assemble.h"
#include "asm/errors.h"
#include "platform/buffered_file.h"
#include "platform/heap_budget.h"
#include "tests/asm/in_current_dir.h"

using namespace varnel::assembler;

namespace varnel::test {

namespace {

using Words = std::vector<std::uint16_t>;

// Four empty cells of a listing line; a cell is four hex digits and a blank or a mark.
const std::string NoWords(20, ' ');
// Stands before the lines that come from a macro body.
const std::string Indent(30, ' ');
// Comes between the lines and the names in a finished listing; a run that stops while reading has
// none.
const std::string Separator = "\r\n" + std::string(78, '-') + "\r\n\r\n";

// One name of the table at the listing's end. With a four-digit value it is 39 columns wide, so
// two make a line of 78, as wide as the dashes. The resize would cut a name longer than 32.
std::string Entry(const std::string& name, const std::string& value) {
  std::string entry = name;
  entry.resize(32, ' ');
  return entry + "=" + value + "  ";
}

// Bytes of the object file, high byte first.
std::string Bytes(const Words& words) {
  std::string bytes;
  for (std::uint16_t word : words) {
    // Shift and mask give the bytes in this order whatever the machine's own order is: 0x1234
    // becomes 0x12, 0x34.
    bytes.push_back(static_cast<char>(word >> 8));
    bytes.push_back(static_cast<char>(word & 0xFF));
  }
  return bytes;
}

class EdgeCases : public ::testing::Test {
 protected:
  void SetUp() override { varnel::SetHeapBudget(VARNEL_HEAP_LARGE); }
};

// Every run starts from nothing, whatever the last one left (an expansion and an included file
// half read, NOLIST, ORIGIN, a data section, names, macros, an error detail).
TEST_F(EdgeCases, EveryRunStartsFromNothing) {
  ScratchDirectory dir;
  CurrentDirectory here(dir.path());
  // The call expands to DW 1+, which fails, so the first run ends inside both the expansion and
  // the included file, with DW 8 unread.
  dir.file("PART.ASM", "        M    1\r\n        DW   8\r\n");
  // Each run after the first would go wrong over a particular leftover: the second over the
  // address $10 and NOLIST, the third over the label KEEP, the fourth over the macro M, the fifth
  // over KEEP as the scope of .L. The order of the runs is therefore part of the test.
  struct Run {
    std::string source;
    int error;
    std::string detail;
    std::string file;
    std::string listing;
    Words object;  // when the run writes one
  } runs[] = {
      {"        ORIGIN $10\r\n        DATA\r\n        BW   3\r\n        CODE\r\n        NOLIST\r\n"
       "KEEP:\r\n        MACRO M\r\n        DW   %1+\r\n        ENDM\r\n        INCLUDE PART\r\n",
       ErrParameterExpected,
       "",
       "PART.ASM",
       "0010:" + NoWords + "|        ORIGIN $10\r\n",
       {}},
      {"        DW   5\r\n",
       ErrNone,
       "",
       "RUN.ASM",
       "0000:0005                |        DW   5\r\n" + Separator,
       {1, 1, 5}},
      {"        DW   KEEP\r\n",
       ErrUndefinedLabel,
       "KEEP",
       "RUN.ASM",
       "0000:0000_               |        DW   KEEP\r\n" + Separator + Entry("KEEP", "0000"),
       {1, 1, 0, 0}},
      {"        M    1\r\n",
       ErrUnknownCommand,
       "",
       "RUN.ASM",
       "0000:" + NoWords + "|        M    1\r\n",
       {}},
      {".L:\r\n", ErrNoLocalLabel, "", "RUN.ASM", "0000:" + NoWords + "|.L:\r\n", {}},
  };
  for (const Run& run : runs) {
    dir.file("RUN.ASM", run.source);
    const AsmOutcome s = AssembleQuietly("RUN");
    EXPECT_EQ(s.ErrorCode, run.error) << run.source;
    EXPECT_EQ(s.Detail, run.detail) << run.source;
    EXPECT_EQ(std::filesystem::path(s.FileName).filename(), run.file) << run.source;
    EXPECT_EQ(dir.read("RUN.LST"), run.listing) << run.source;
    // An undefined name still yields an object file, so the error code alone does not decide. The
    // runs that stop while reading list no words here and skip the comparison.
    if (!run.object.empty()) {
      EXPECT_EQ(dir.read("RUN.OBJ"), Bytes(run.object)) << run.source;
    }
  }
}

// One source with its listing before deferred words are filled in, its listing afterwards, and its
// object file.
struct ListingCase {
  const char* name;
  std::string source;
  std::string unfinished;
  std::string finished;
  Words object;
};

// In the first case FWD counts as 0 while its line is read, so the cell shows 0001; in the end FWD
// is 1, which makes 0002. In the ENDM case the label hides ENDM from the search for the body's end
// but not from the expansion, so DW 2 belongs to the body and is not reached. In the last case E2
// lies 2 words into the data: K is 2 at once, while the word naming E2 becomes 2 code words + 2 =
// 4.
TEST_F(EdgeCases, ListingsAndObjects) {
  const ListingCase cases[] = {
      {"a deferred word that is not 0 shows its value, not the placeholder",
       " DW FWD+1\r\nFWD:\r\n",
       "0000:0001                | DW FWD+1\r\n0001:" + NoWords + "|FWD:\r\n",
       "0000:0002_               | DW FWD+1\r\n0001:" + NoWords + "|FWD:\r\n" + Separator +
           Entry("FWD", "0001"),
       {1, 1, 2, 0}},
      {"a constant 0 defined later: placeholder, then 0000 without a mark",
       " DW K\r\n EQU K 0\r\n",
       "0000:XXXX                | DW K\r\n0001:" + NoWords + "| EQU K 0\r\n",
       "0000:0000                | DW K\r\n0001:" + NoWords + "| EQU K 0\r\n" + Separator,
       {1, 1, 0}},
      {"ENDM in a body ends the expansion: no closing line",
       "        MACRO M\r\n        DW   1\r\nX:      ENDM\r\n        DW   2\r\n        ENDM\r\n"
       "        M\r\n        DW   3\r\n",
       "0000:" + NoWords + "|        M\r\n" + "0000:0001                |" + Indent +
           "        DW   1\r\n" + "0001:" + NoWords + "|" + Indent + "X:      ENDM\r\n" +
           "0001:0003                |        DW   3\r\n",
       "0000:" + NoWords + "|        M\r\n" + "0000:0001                |" + Indent +
           "        DW   1\r\n" + "0001:" + NoWords + "|" + Indent + "X:      ENDM\r\n" +
           "0001:0003                |        DW   3\r\n" + Separator + Entry("X", "0001"),
       {2, 2, 1, 3}},
      {"a macro calling another: each body behind 30 blanks, each with its closing line",
       "        MACRO SECOND\r\n        DW   2\r\n        ENDM\r\n"
       "        MACRO FIRST\r\n        SECOND\r\n        DW   1\r\n        ENDM\r\n"
       "        FIRST\r\n",
       "0000:" + NoWords + "|        FIRST\r\n" + "0000:" + NoWords + "|" + Indent +
           "        SECOND\r\n" + "0000:0002                |" + Indent + "        DW   2\r\n" +
           "0001:" + NoWords + "|" + Indent + "\r\n" + "0001:0001                |" + Indent +
           "        DW   1\r\n" + "0002:" + NoWords + "|" + Indent + "\r\n",
       "0000:" + NoWords + "|        FIRST\r\n" + "0000:" + NoWords + "|" + Indent +
           "        SECOND\r\n" + "0000:0002                |" + Indent + "        DW   2\r\n" +
           "0001:" + NoWords + "|" + Indent + "\r\n" + "0001:0001                |" + Indent +
           "        DW   1\r\n" + "0002:" + NoWords + "|" + Indent + "\r\n" + Separator,
       {2, 2, 2, 1}},
      {"a global label of a body is the scope of the local labels after the call",
       "        MACRO M\r\nG:      DW   1\r\n        ENDM\r\n        M\r\n.L:     DW   .L\r\n",
       "0000:" + NoWords + "|        M\r\n" + "0000:0001                |" + Indent +
           "G:      DW   1\r\n" + "0001:" + NoWords + "|" + Indent + "\r\n" +
           "0001:0001                |.L:     DW   .L\r\n",
       "0000:" + NoWords + "|        M\r\n" + "0000:0001                |" + Indent +
           "G:      DW   1\r\n" + "0001:" + NoWords + "|" + Indent + "\r\n" +
           "0001:0001_               |.L:     DW   .L\r\n" + Separator + Entry("G", "0000"),
       {2, 2, 1, 1, 1}},
      {"EQU takes a data label's offset; a word naming the label gets its final address",
       "        DATA\r\nD:      BW   2\r\nE2:     BW   1\r\n        CODE\r\n"
       "        EQU  K E2\r\n        DW   K, E2\r\n",
       "0000:" + NoWords + "|        EQU  K E2\r\n0000:0002 0002           |        DW   K, E2\r\n",
       "0000:" + NoWords +
           "|        EQU  K E2\r\n0000:0002 0004_          |        DW   K, E2\r\n" + Separator +
           Entry("D", "0002") + Entry("E2", "0004") + "\r\n",
       {5, 2, 2, 4, 1}},
  };
  // The two forms of the listing need a run each, as filling in the deferred words changes the
  // cells.
  for (const ListingCase& c : cases) {
    const RunResult during = AssembleHere({{"PROG.ASM", c.source}}, false);
    EXPECT_EQ(during.errorCode, ErrNone) << c.name;
    EXPECT_EQ(during.listing, c.unfinished) << c.name;
    const RunResult finished = AssembleHere({{"PROG.ASM", c.source}}, true);
    EXPECT_EQ(finished.listing, c.finished) << c.name;
    EXPECT_EQ(finished.object, Bytes(c.object)) << c.name;
  }
}

// BSWP takes its second operand from the first field; its "~" fails there, and the error is
// shown at the second field as read: the empty one at the line end.
TEST_F(EdgeCases, ErrorInASubstitutedOperandIsShownAtTheFieldAsRead) {
  const RunResult r = AssembleHere({{"PROG.ASM", " BSWP ~X\r\n"}});
  EXPECT_EQ(r.errorCode, ErrParameterExpected);
  // The line is a blank, BSWP, a blank and ~X, eight characters in all; start and end both at 8
  // are an empty range at the line end.
  EXPECT_EQ(r.errorStart, 8);
  EXPECT_EQ(r.errorEnd, 8);
}

// 4/FWD-3 groups as 4/(FWD-3): 4/65533 while the line is read, 4/0 once FWD is 3. The error
// stays, the word becomes 0, and the object file and the listing are still written.
TEST_F(EdgeCases, DivisionByZeroAfterTheLastLineStillWritesTheFiles) {
  const RunResult r = AssembleHere({{"PROG.ASM", " DW 4/FWD-3, 7\r\n BW 1\r\nFWD:\r\n"}});
  EXPECT_EQ(r.errorCode, ErrEqualExpected);
  // The failed word keeps its relocation entry: after the two counts come the words 0, 7 and 0,
  // then the offset 0.
  EXPECT_EQ(r.object, Bytes({3, 3, 0, 7, 0, 0}));
  EXPECT_EQ(r.listing, "0000:0000_0007           | DW 4/FWD-3, 7\r\n0003:" + NoWords +
                           "| BW 1\r\n0003:" + NoWords + "|FWD:\r\n" + Separator +
                           Entry("FWD", "0003"));
}

// A finished listing of many buffers compared whole with its model, so that a cell written at
// a wrong place shows; some of the cells lie across the ends of the file's buffers.
TEST_F(EdgeCases, FinishedListingOfManyBuffersIsPatchedInPlace) {
  std::string source;
  std::string expected;
  // Four hex digits, the colon and the terminating zero; the highest address printed is 5 * 1999 =
  // 9995, or 270B.
  char address[6];
  const std::string cell = "2710_";  // F = 5 * 2000
  for (int i = 0; i < 2000; ++i) {
    // Zero to six trailing blanks vary the line length, so that cells fall at changing offsets in
    // the buffers.
    const std::string line = " DW F,F,F,F,F" + std::string(i % 7, ' ') + "\r\n";
    source += line;
    std::snprintf(address, sizeof address, "%04X:", 5 * i);
    expected += address + cell + cell + cell + cell + "|" + line;
    // The fifth word goes on a line of its own without an address; 15 blanks fill the other three
    // cells.
    expected += "    :" + cell + std::string(15, ' ') + "|\r\n";
  }
  source += "F:\r\n";
  expected += "2710:" + NoWords + "|F:\r\n" + Separator + Entry("F", "2710");
  // Looks in the model for a cell whose first and last byte lie in different buffers.
  bool acrossABuffer = false;
  for (std::size_t at = 0; (at = expected.find(cell, at)) != std::string::npos; ++at) {
    acrossABuffer = acrossABuffer || at / BufferedFile::BufferSize !=
                                         (at + cell.size() - 1) / BufferedFile::BufferSize;
  }
  // Should another buffer size or line layout leave no cell across a border, the test fails here
  // instead of passing without that case.
  ASSERT_TRUE(acrossABuffer);
  EXPECT_EQ(AssembleHere({{"PROG.ASM", source}}).listing, expected);
}

}  // namespace

}  // namespace varnel::test
