// Whole programs worked out by hand: the exact object file and listing of each, unfinished and
// finished, and the outcome of runs that stop at an error.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "asm/errors.h"
#include "platform/heap_budget.h"
#include "tests/asm/in_current_dir.h"

using namespace varnel::assembler;

namespace varnel::test {

namespace {

const std::string NoWords(20, ' ');  // four blank cells
const std::string Indent(30, ' ');   // in front of every line of a macro body
const std::string Separator = "\r\n" + std::string(78, '-') + "\r\n\r\n";

std::string Entry(const std::string& name, const std::string& value) {
  std::string entry = name;
  entry.resize(32, ' ');
  return entry + "=" + value + "  ";
}

// Words written high byte first.
std::string Bytes(const std::vector<std::uint16_t>& words) {
  std::string bytes;
  for (std::uint16_t word : words) {
    bytes.push_back(static_cast<char>(word >> 8));
    bytes.push_back(static_cast<char>(word & 0xFF));
  }
  return bytes;
}

// A case's description as a test name: its letters and digits.
std::string TestName(const char* description) {
  std::string name;
  for (const char* p = description; *p; ++p) {
    if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
  }
  return name;
}

struct GoldenCase {
  const char* name;
  std::map<std::string, std::string> files;  // PROG.ASM and what it includes
  std::string unfinished;                    // the listing as the lines were read
  std::string finished;                      // after the fixups and with the symbol table
  std::vector<std::uint16_t> object;
  int error;  // after the last line
};

void PrintTo(const GoldenCase& c, std::ostream* os) {
  *os << c.name;
}

// Relocatable: labels on their own line, a local label used before and after its definition,
// EQU, forward and backward references (a label at 0 shows as a placeholder too), all three
// value forms, BW in the code and in a data section whose labels move behind the code, DW
// expressions with "*", DB with a string, NOLIST/LIST, and a line of nine words.
GoldenCase RelocatableProgram() {
  return {
      "relocatable program",
      {{"PROG.ASM",
        "; demo program\r\n"
        "        EQU  COUNT 3\r\n"
        "START:  ADD  #COUNT, .NEXT\r\n"
        ".NEXT:  SUB  NE SF TABLE, (BUF), (START)\r\n"
        "        BW   2, $FFFF\r\n"
        "TABLE:\r\n"
        "        DW   START+1, END-START, *, COUNT*2+1\r\n"
        "        DB   \"Hi!\", 7\r\n"
        "        NOLIST\r\n"
        "        DW   BUF\r\n"
        "        LIST\r\n"
        ".L:     ROR  .L\r\n"
        "        DW   1,2,3,4,5,6,7,8,9\r\n"
        "        DATA\r\n"
        "BUF:    BW   4\r\n"
        "BUF2:   BW   1\r\n"
        "        CODE\r\n"
        "END:    DW   BUF2\r\n"}},
      "0000:" + NoWords + "|; demo program\r\n" + "0000:" + NoWords + "|        EQU  COUNT 3\r\n" +
          "0000:0990 0003 XXXX      |START:  ADD  #COUNT, .NEXT\r\n"
          "0003:67E4 XXXX XXXX XXXX |.NEXT:  SUB  NE SF TABLE, (BUF), (START)\r\n"
          "0009:" +
          NoWords + "|        BW   2, $FFFF\r\n" + "0009:" + NoWords + "|TABLE:\r\n" +
          "0009:0001 XXXX 0009 0009 |        DW   START+1, END-START, *, COUNT*2+1\r\n"
          "000D:4869 2107           |        DB   \"Hi!\", 7\r\n"
          "0010:0A22 0010 0010      |.L:     ROR  .L\r\n"
          "0013:0001 0002 0003 0004 |        DW   1,2,3,4,5,6,7,8,9\r\n"
          "    :0005 0006 0007 0008 |\r\n"
          "    :0009                |\r\n"
          "001C:0004                |END:    DW   BUF2\r\n",
      "0000:" + NoWords + "|; demo program\r\n" + "0000:" + NoWords + "|        EQU  COUNT 3\r\n" +
          "0000:0990 0003 0003_     |START:  ADD  #COUNT, .NEXT\r\n"
          "0003:67E4 0009_001D_0000_|.NEXT:  SUB  NE SF TABLE, (BUF), (START)\r\n"
          "0009:" +
          NoWords + "|        BW   2, $FFFF\r\n" + "0009:" + NoWords + "|TABLE:\r\n" +
          "0009:0001_001C_0009_0009 |        DW   START+1, END-START, *, COUNT*2+1\r\n"
          "000D:4869 2107           |        DB   \"Hi!\", 7\r\n"
          "0010:0A22 0010_0010_     |.L:     ROR  .L\r\n"
          "0013:0001 0002 0003 0004 |        DW   1,2,3,4,5,6,7,8,9\r\n"
          "    :0005 0006 0007 0008 |\r\n"
          "    :0009                |\r\n"
          "001C:0021_               |END:    DW   BUF2\r\n" +
          Separator + Entry("BUF", "001D") + Entry("BUF2", "0021") + "\r\n" + Entry("END", "001C") +
          Entry("START", "0000") + "\r\n" + Entry("TABLE", "0009"),
      {0x0022, 0x001D,                                                             // sizes
       0x0990, 0x0003, 0x0003, 0x67E4, 0x0009, 0x001D, 0x0000,                     // ADD, SUB
       0xFFFF, 0xFFFF,                                                             // BW
       0x0001, 0x001C, 0x0009, 0x0009, 0x4869, 0x2107, 0x001D,                     // DW, DB, DW
       0x0A22, 0x0010, 0x0010,                                                     // ROR
       1,      2,      3,      4,      5,      6,      7,      8,      9, 0x0021,  // DW
       0x001C, 0x0012, 0x0011, 0x000F, 0x000B, 0x000A, 0x0009, 0x0006,             // relocation,
       0x0005, 0x0004, 0x0002},                                                    // newest first
      ErrNone,
  };
}

// Fixed address: no header, no relocation table, no "_" marks; the words a second ORIGIN
// skips are 0; prefixes on an unconditional instruction; a line listed before the ORIGIN
// does not keep the later cells from being patched.
GoldenCase FixedAddressProgram() {
  return {
      "fixed address",
      {{"PROG.ASM",
        "        EQU  PORT $20\r\n"
        "        ORIGIN $100\r\n"
        "MAIN:   ADD  PORT, (VAL)\r\n"
        "LOOP:   SUB  TR @MAIN, #0, ~LOOP\r\n"
        "        ORIGIN $108\r\n"
        "VAL:    DW   MAIN-1, PORT\r\n"}},
      "0000:" + NoWords + "|        EQU  PORT $20\r\n" + "0100:" + NoWords +
          "|        ORIGIN $100\r\n" +
          "0100:09E0 0020 XXXX      |MAIN:   ADD  PORT, (VAL)\r\n"
          "0103:6A24 0100 0103      |LOOP:   SUB  TR @MAIN, #0, ~LOOP\r\n"
          "0108:" +
          NoWords + "|        ORIGIN $108\r\n" +
          "0108:00FF 0020           |VAL:    DW   MAIN-1, PORT\r\n",
      "0000:" + NoWords + "|        EQU  PORT $20\r\n" + "0100:" + NoWords +
          "|        ORIGIN $100\r\n" +
          "0100:09E0 0020 0108      |MAIN:   ADD  PORT, (VAL)\r\n"
          "0103:6A24 0100 0103      |LOOP:   SUB  TR @MAIN, #0, ~LOOP\r\n"
          "0108:" +
          NoWords + "|        ORIGIN $108\r\n" +
          "0108:00FF 0020           |VAL:    DW   MAIN-1, PORT\r\n" + Separator +
          Entry("LOOP", "0103") + Entry("MAIN", "0100") + "\r\n" + Entry("VAL", "0108"),
      {0x09E0, 0x0020, 0x0108, 0x6A24, 0x0100, 0x0103, 0x0000, 0x0000, 0x00FF, 0x0020},
      ErrNone,
  };
}

// Macros with a default condition, %C %F %0 %1 %2, a local label per expansion, IF/ELSE/ENDIF
// chosen per call; an included file (its last line without a line end) with a label on its own
// line, a local label and a macro call; local names after the return take the included label.
GoldenCase MacroAndIncludeProgram() {
  return {
      "macros, conditionals and an include",
      {{"PROG.ASM",
        "        EQU  X $10\r\n"
        "        EQU  Y $20\r\n"
        "        MACRO SUM2\r\n"
        "        ADD  %C %F %1,%2\r\n"
        "        ENDM\r\n"
        "        MACRO WAIT NE\r\n"
        ".L:     SUB  %C %1, #1\r\n"
        "        IF   %0=2\r\n"
        "        DW   %2\r\n"
        "        ELSE\r\n"
        "        DW   .L\r\n"
        "        ENDIF\r\n"
        "        ENDM\r\n"
        "MAIN:   SUM2 EQ X,Y\r\n"
        "        WAIT 5\r\n"
        "        WAIT 6,7\r\n"
        "        INCLUDE PART\r\n"
        "        DW   PARTL, .X\r\n"},
       {"PART.ASM",
        "PARTL:\r\n"
        ".X:     DW   .X, MAIN\r\n"
        "        SUM2 X, Y"}},
      "0000:" + NoWords + "|        EQU  X $10\r\n" + "0000:" + NoWords +
          "|        EQU  Y $20\r\n" + "0000:" + NoWords + "|MAIN:   SUM2 EQ X,Y\r\n" +
          "0000:71A0 0010 0020      |" + Indent + "        ADD  EQ HF X,Y\r\n" + "0003:" + NoWords +
          "|" + Indent + "\r\n" + "0003:" + NoWords + "|        WAIT 5\r\n" +
          "0003:6164 0005 0001      |" + Indent + ".L:     SUB  NE 5, #1\r\n" +
          "0006:0003                |" + Indent + "        DW   .L\r\n" + "0007:" + NoWords + "|" +
          Indent + "\r\n" + "0007:" + NoWords + "|        WAIT 6,7\r\n" +
          "0007:6164 0006 0001      |" + Indent + ".L:     SUB  NE 6, #1\r\n" +
          "000A:0007                |" + Indent + "        DW   7\r\n" + "000B:" + NoWords + "|" +
          Indent + "\r\n" + "000B:" + NoWords + "|        INCLUDE PART\r\n" + "000B:" + NoWords +
          "|PARTL:\r\n" +
          "000B:000B XXXX           |.X:     DW   .X, MAIN\r\n"
          "000D:" +
          NoWords + "|        SUM2 X, Y\r\n" + "000D:09A0 0010 0020      |" + Indent +
          "        ADD  TR HF X,Y\r\n" + "0010:" + NoWords + "|" + Indent + "\r\n" +
          "0010:000B 000B           |        DW   PARTL, .X\r\n",
      "0000:" + NoWords + "|        EQU  X $10\r\n" + "0000:" + NoWords +
          "|        EQU  Y $20\r\n" + "0000:" + NoWords + "|MAIN:   SUM2 EQ X,Y\r\n" +
          "0000:71A0 0010 0020      |" + Indent + "        ADD  EQ HF X,Y\r\n" + "0003:" + NoWords +
          "|" + Indent + "\r\n" + "0003:" + NoWords + "|        WAIT 5\r\n" +
          "0003:6164 0005 0001      |" + Indent + ".L:     SUB  NE 5, #1\r\n" +
          "0006:0003_               |" + Indent + "        DW   .L\r\n" + "0007:" + NoWords + "|" +
          Indent + "\r\n" + "0007:" + NoWords + "|        WAIT 6,7\r\n" +
          "0007:6164 0006 0001      |" + Indent + ".L:     SUB  NE 6, #1\r\n" +
          "000A:0007                |" + Indent + "        DW   7\r\n" + "000B:" + NoWords + "|" +
          Indent + "\r\n" + "000B:" + NoWords + "|        INCLUDE PART\r\n" + "000B:" + NoWords +
          "|PARTL:\r\n" +
          "000B:000B_0000_          |.X:     DW   .X, MAIN\r\n"
          "000D:" +
          NoWords + "|        SUM2 X, Y\r\n" + "000D:09A0 0010 0020      |" + Indent +
          "        ADD  TR HF X,Y\r\n" + "0010:" + NoWords + "|" + Indent + "\r\n" +
          "0010:000B_000B_          |        DW   PARTL, .X\r\n" + Separator +
          Entry("MAIN", "0000") + Entry("PARTL", "000B") + "\r\n",
      {0x0012, 0x0012,                           // sizes
       0x71A0, 0x0010, 0x0020,                   // SUM2 EQ X,Y
       0x6164, 0x0005, 0x0001, 0x0003,           // WAIT 5
       0x6164, 0x0006, 0x0001, 0x0007,           // WAIT 6,7
       0x000B, 0x0000, 0x09A0, 0x0010, 0x0020,   // the included file
       0x000B, 0x000B,                           // back in the main file
       0x0011, 0x0010, 0x000C, 0x000B, 0x0006},  // relocation
      ErrNone,
  };
}

// An undefined label: error 21 naming the newest undefined record; the label walk stops there,
// so the data label made before it keeps its offset; the listing is still finished.
GoldenCase UndefinedLabelProgram() {
  return {
      "undefined labels",
      {{"PROG.ASM",
        "        DATA\r\n"
        "D1:     BW   2\r\n"
        "        CODE\r\n"
        "        DW   D1, GHOST1, GHOST2\r\n"}},
      "0000:XXXX XXXX XXXX      |        DW   D1, GHOST1, GHOST2\r\n",
      "0000:0000_0000_0000_     |        DW   D1, GHOST1, GHOST2\r\n" + Separator +
          Entry("D1", "0000") + Entry("GHOST1", "0000") + "\r\n" + Entry("GHOST2", "0000"),
      {0x0005, 0x0003, 0x0000, 0x0000, 0x0000, 0x0002, 0x0001, 0x0000},
      ErrUndefinedLabel,
  };
}

class Golden : public ::testing::TestWithParam<GoldenCase> {
 protected:
  void SetUp() override { varnel::SetHeapBudget(VARNEL_HEAP_LARGE); }
};

TEST_P(Golden, ObjectAndListingsToTheByte) {
  const GoldenCase& c = GetParam();
  const RunResult during = AssembleHere(c.files, false);
  EXPECT_EQ(during.Listing, c.unfinished);
  EXPECT_EQ(during.Object, Bytes(c.object));
  const RunResult finished = AssembleHere(c.files, true);
  EXPECT_EQ(finished.Listing, c.finished);
  EXPECT_EQ(finished.Object, Bytes(c.object));
  EXPECT_EQ(finished.ErrorCode, c.error);
  if (c.error == ErrNone) {
    EXPECT_EQ(finished.ErrorDetail, "");
  }
  EXPECT_EQ(finished.CurrentFileName, "PROG.ASM");
}

INSTANTIATE_TEST_SUITE_P(Programs, Golden,
                         ::testing::Values(RelocatableProgram(), FixedAddressProgram(),
                                           MacroAndIncludeProgram(), UndefinedLabelProgram()),
                         [](const auto& info) { return TestName(info.param.name); });

TEST(GoldenOutcome, UndefinedLabelIsNamedAfterTheMessage) {
  varnel::SetHeapBudget(VARNEL_HEAP_LARGE);
  const RunResult r = AssembleHere(UndefinedLabelProgram().files);
  EXPECT_EQ(r.ErrorDetail, "GHOST2");
  EXPECT_TRUE(r.HasObject);
  // Found after the last line: shown at the last field read, the empty one at the file's end.
  const auto size = static_cast<std::int64_t>(UndefinedLabelProgram().files.at("PROG.ASM").size());
  EXPECT_EQ(r.CurrentFileName, "PROG.ASM");
  EXPECT_EQ(r.ErrorStart, size);
  EXPECT_EQ(r.ErrorEnd, size);
}

// Runs that stop at an error: the listing holds the lines up to and including the line in
// error, placeholders stay, no symbol table, no object file.
struct ErrorRun {
  const char* name;
  std::map<std::string, std::string> files;
  int error;
  std::string file;  // CurrentFileName
  std::int64_t start, end;
  std::string listing;
};

void PrintTo(const ErrorRun& c, std::ostream* os) {
  *os << c.name;
}

class GoldenErrors : public ::testing::TestWithParam<ErrorRun> {
 protected:
  void SetUp() override { varnel::SetHeapBudget(VARNEL_HEAP_LARGE); }
};

TEST_P(GoldenErrors, StopAfterTheLineInError) {
  const ErrorRun& c = GetParam();
  const RunResult r = AssembleHere(c.files, true);
  EXPECT_EQ(r.ErrorCode, c.error);
  EXPECT_EQ(r.CurrentFileName, c.file);
  EXPECT_EQ(r.ErrorStart, c.start);
  EXPECT_EQ(r.ErrorEnd, c.end);
  EXPECT_EQ(r.Listing, c.listing);
  EXPECT_FALSE(r.HasObject);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, GoldenErrors,
    ::testing::Values(
        // The destination "#3" (offsets 60 to 62) has no immediate form; the words made so
        // far are listed; a backward reference to a label at 0 still shows a placeholder.
        ErrorRun{"destination",
                 {{"PROG.ASM",
                   "START:  ADD  FWD, 1\r\n"
                   "        DW   START\r\n"
                   "        SUB  1, 2, #3\r\n"
                   "        DW   4\r\n"
                   "FWD:\r\n"}},
                 ErrParameterExpected,
                 "PROG.ASM",
                 60,
                 62,
                 "0000:09A0 XXXX 0001      |START:  ADD  FWD, 1\r\n"
                 "0003:XXXX                |        DW   START\r\n"
                 "0004:08A4 0001 0002      |        SUB  1, 2, #3\r\n"},
        // In an included file: its name and offsets in it. DB reads on after the bad field
        // 300 to the empty one at the line end (offset 37), the last field read.
        ErrorRun{"included file",
                 {{"PROG.ASM",
                   "        DW   1\r\n"
                   "        INCLUDE DEFS\r\n"
                   "        DW   2\r\n"},
                  {"DEFS.ASM",
                   "        EQU  K 5\r\n"
                   "        DB   K, 300\r\n"}},
                 ErrParameterExpected,
                 "DEFS.ASM",
                 37,
                 37,
                 "0000:0001                |        DW   1\r\n"
                 "0001:" +
                     NoWords + "|        INCLUDE DEFS\r\n" + "0001:" + NoWords +
                     "|        EQU  K 5\r\n" + "0001:0500                |        DB   K, 300\r\n"},
        // In a nested expansion: shown at the last field read from the file, the empty
        // field at the end of the outermost call line (offset 140).
        // A second INCLUDE in the included file, shown at its directive (24 to 31).
        ErrorRun{"include in an included file",
                 {{"PROG.ASM", "        INCLUDE PART\r\n        DW   3\r\n"},
                  {"PART.ASM",
                   "        DW   1\r\n"
                   "        INCLUDE PART\r\n"
                   "        DW   2\r\n"}},
                 ErrCyclicInclude,
                 "PART.ASM",
                 24,
                 31,
                 "0000:" + NoWords + "|        INCLUDE PART\r\n" +
                     "0000:0001                |        DW   1\r\n" + "0001:" + NoWords +
                     "|        INCLUDE PART\r\n"},
        // A file that is not there: the run stops in it, shown at its name (16 to 20) in the
        // file that names it.
        ErrorRun{"missing include",
                 {{"PROG.ASM", "        INCLUDE NOPE\r\n        DW   3\r\n"}},
                 ErrFileNotFound,
                 "NOPE.ASM",
                 16,
                 20,
                 "0000:" + NoWords + "|        INCLUDE NOPE\r\n"},
        // ERROR on the call with two parameters; the IF lines are not listed, ERROR is.
        ErrorRun{"parameter count refused",
                 {{"PROG.ASM",
                   "        MACRO PAIR\r\n"
                   "        IF   %0=2\r\n"
                   "        ERROR\r\n"
                   "        ENDIF\r\n"
                   "        DW   %1\r\n"
                   "        ENDM\r\n"
                   "        PAIR 1\r\n"
                   "        PAIR 2, 3\r\n"
                   "        DW   4\r\n"}},
                 ErrWrongParameterCount,
                 "PROG.ASM",
                 133,
                 133,
                 "0000:" + NoWords + "|        PAIR 1\r\n" + "0000:0001                |" + Indent +
                     "        DW   1\r\n" + "0001:" + NoWords + "|" + Indent + "\r\n" +
                     "0001:" + NoWords + "|        PAIR 2, 3\r\n" + "0001:" + NoWords + "|" +
                     Indent + "        ERROR\r\n"},
        ErrorRun{"expansion",
                 {{"PROG.ASM",
                   "        MACRO INNER\r\n"
                   "        DW   %1\r\n"
                   "        ENDM\r\n"
                   "        MACRO OUTER\r\n"
                   "        INNER %1+\r\n"
                   "        ENDM\r\n"
                   "        DW   1\r\n"
                   "        OUTER 5, 6\r\n"
                   "        DW   2\r\n"}},
                 ErrParameterExpected,
                 "PROG.ASM",
                 140,
                 140,
                 "0000:0001                |        DW   1\r\n"
                 "0001:" +
                     NoWords + "|        OUTER 5, 6\r\n" + "0001:" + NoWords + "|" + Indent +
                     "        INNER 5+\r\n" + "0001:" + NoWords + "|" + Indent +
                     "        DW   5+\r\n"}),
    [](const auto& info) { return TestName(info.param.name); });

}  // namespace

}  // namespace varnel::test
