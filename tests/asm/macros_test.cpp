#include <gtest/gtest.h>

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
using Lines = std::vector<std::string>;

const std::string Indent(30, ' ');

RunResult AssembleSource(const std::string& source, bool listingWanted = true) {
  return AssembleHere({{"PROG.ASM", source}}, listingWanted);
}

// The text of the listed lines (behind the bar) that come from macro bodies.
Lines ExpandedLines(const RunResult& result) {
  Lines expanded;
  for (const std::string& line : ListingLines(result.listing)) {
    const std::string text = line.substr(line.find('|') + 1);
    if (text.starts_with(Indent)) expanded.push_back(text.substr(Indent.size()));
  }
  return expanded;
}

class Macros : public ::testing::Test {
 protected:
  void SetUp() override { varnel::SetHeapBudget(VARNEL_HEAP_LARGE); }
};

TEST_F(Macros, CallIsListedWithItsExpandedLinesAndTheClosingLine) {
  const std::string definitions = "EQU X 1\r\nEQU Y 2\r\nMACRO SUM2\r\nADD %C %F %1,%2\r\nENDM\r\n";
  const auto direct = ListingLines(AssembleSource(definitions + "ADD EQ HF X,Y\r\n").listing);
  ASSERT_EQ(direct.size(), 3u);
  const std::string cells = direct[2].substr(0, 26);  // address and words of the instruction
  int words = 0;
  for (int cell = 0; cell < 4; ++cell) words += cells.substr(5 + 5 * cell, 5) != "     ";

  const auto result = AssembleSource(definitions + "SUM2 EQ X,Y\r\n");
  ASSERT_EQ(result.errorCode, ErrNone);
  EXPECT_EQ(result.listing.substr(0, result.listing.find("\r\n-")),
            "0000:                    |EQU X 1\r\n"
            "0000:                    |EQU Y 2\r\n"
            "0000:                    |SUM2 EQ X,Y\r\n" +
                cells + Indent + "ADD EQ HF X,Y\r\n" + "000" + std::to_string(words) +
                ":                    |" + Indent + "\r\n");
}

struct ExpansionCase {
  const char* source;
  Lines expanded;
};

void PrintTo(const ExpansionCase& c, std::ostream* os) {
  *os << '"' << c.source << '"';
}

class Expansions : public Macros, public ::testing::WithParamInterface<ExpansionCase> {};

TEST_P(Expansions, SubstituteTheSequences) {
  const auto result = AssembleSource(GetParam().source);
  EXPECT_EQ(result.errorCode, ErrNone) << ErrorMessage(result.errorCode);
  EXPECT_EQ(ExpandedLines(result), GetParam().expanded);
}

INSTANTIATE_TEST_SUITE_P(
    Substitution, Expansions,
    ::testing::Values(
        ExpansionCase{"MACRO SUM2\n; %C %F %1,%2\nENDM\nSUM2 X,Y\n", {"; TR HF X,Y", ""}},
        ExpansionCase{"MACRO M NE SF\n; %C %F\nENDM\nM\nM EQ\nM HF\nM GT SF\n",
                      {"; NE SF", "", "; EQ SF", "", "; NE HF", "", "; GT SF", ""}},
        ExpansionCase{"MACRO M SF\n; %C %F\nENDM\nM\n", {"; TR SF", ""}},
        ExpansionCase{"MACRO M\n; %0 %3 [%7]\nENDM\nM A,B,C\n", {"; $0003 C []", ""}},
        ExpansionCase{"MACRO M\n; %0 %9\nENDM\nM 1 2 3 4 5 6 7 8 9 10 11 12\n", {"; $0009 9", ""}},
        ExpansionCase{"MACRO M\n; %0\nENDM\nM\n", {"; $0000", ""}},
        ExpansionCase{"MACRO M\n; %x %% %c %\nENDM\nM\n", {"; %X %% TR %", ""}},
        // Inserted text is not scanned again.
        ExpansionCase{"MACRO M\n; %1\nENDM\nM %1\n", {"; %1", ""}},
        // Parameters are fields: upper case outside quotes, cut to 32 characters.
        ExpansionCase{"MACRO M\n; %1 %2\nENDM\nM abc \"x y\"\n", {"; ABC \"x y\"", ""}},
        ExpansionCase{"MACRO M\n;%1\nENDM\nM ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\n",
                      {";ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", ""}},
        // Body lines keep their case, blanks and comments.
        ExpansionCase{"MACRO M\n  dw 1 ; one\nENDM\nM\n", {"  dw 1 ; one", ""}},
        // A call on the last line, without a line end, still expands.
        ExpansionCase{"MACRO M\n; a\nENDM\nM", {"; a", ""}}));

TEST_F(Macros, ExpandedLineIsCutAt255CharactersAndTheNextLineStillFollows) {
  const std::string longComment = ";" + std::string(240, 'c');
  const auto result = AssembleSource("MACRO M\n" + longComment + "\nDW 5\nENDM\nM\n");
  ASSERT_EQ(result.errorCode, ErrNone);
  EXPECT_EQ(result.objectWords(), (Words{1, 1, 5}));
}

struct WordsCase {
  const char* source;
  Words object;
};

void PrintTo(const WordsCase& c, std::ostream* os) {
  *os << '"' << c.source << '"';
}

class MacroWords : public Macros, public ::testing::WithParamInterface<WordsCase> {};

TEST_P(MacroWords, GiveTheObjectFile) {
  const auto result = AssembleSource(GetParam().source);
  EXPECT_EQ(result.errorCode, ErrNone) << ErrorMessage(result.errorCode);
  EXPECT_EQ(result.objectWords(), GetParam().object);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, MacroWords,
    ::testing::Values(
        // Each expansion has its own local labels, numbered by the expansion count.
        WordsCase{"MACRO M\n.L: DW 7\nENDM\nM\nM\nEQU A M0001.L\nEQU B M0002.L\nDW A,B\n",
                  {4, 4, 7, 7, 0, 1}},
        // A forward local of a body is resolved in the scope of its own expansion.
        WordsCase{"MACRO M\nDW .E\n.E: DW 3\nENDM\nM\nM\n", {4, 4, 1, 3, 3, 3, 2, 0}},
        // Locals in parameters belong to the calling text.
        WordsCase{"MAIN: DW 1\n.P: DW 2\nMACRO M\nDW %1\nENDM\nM .P\n", {3, 3, 1, 2, 1, 2}},
        // A macro named like an instruction replaces it; one named like a directive never runs.
        WordsCase{"MACRO ADD\nDW 7\nENDM\nADD\n", {1, 1, 7}},
        WordsCase{"MACRO DW\nDB 1\nENDM\nDW 5\n", {1, 1, 5}},
        // Nested calls expand in place and reading resumes after the outermost call.
        WordsCase{"MACRO THIRD\nDW 3\nENDM\n"
                  "MACRO SECOND\nDW 2\nTHIRD\nDW 4\nENDM\n"
                  "MACRO FIRST\nDW 1\nSECOND\nDW 5\nENDM\n"
                  "FIRST\nDW 6\n",
                  {6, 6, 1, 2, 3, 4, 5, 6}},
        // A macro may call itself once from a call in the file.
        WordsCase{"MACRO M\nDW %0\nIF %0\nM\nENDIF\nDW 9\nENDM\nM 1\n", {4, 4, 1, 0, 9, 9}},
        // ENDM in a body ends the expansion: the rest is dropped, the macro can be called again.
        WordsCase{"MACRO M\nDW 1\n.X: ENDM\nDW 2\nENDM\nM\nDW 3\nM\nDW 4\n", {4, 4, 1, 3, 1, 4}},
        // ENDM ends every running expansion, also when a parameter inserts it.
        WordsCase{"MACRO INNER\n%1\nDW 2\nENDM\nMACRO OUTER\nINNER ENDM\nDW 3\nENDM\nOUTER\nDW 4\n",
                  {1, 1, 4}},
        // Per-call choice with IF on the parameter count.
        WordsCase{"MACRO M\nIF %0=2\nDW %1+%2\nELSE\nDW %1\nENDIF\nENDM\nM 5\nM 5,6\nM 7\n",
                  {3, 3, 5, 11, 7}},
        // A name over 32 characters is called as written.
        WordsCase{"MACRO ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\nDW 1\nENDM\n"
                  "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\n",
                  {1, 1, 1}},
        // An empty body gives only the closing lines.
        WordsCase{"MACRO M\nENDM\nM\nM\n", {0, 0}}));

struct ErrorCase {
  const char* source;
  int error;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
  *os << '"' << c.source << '"';
}

class MacroErrors : public Macros, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(MacroErrors, StopTheRun) {
  const auto result = AssembleSource(GetParam().source);
  EXPECT_EQ(result.errorCode, GetParam().error);
  EXPECT_FALSE(result.hasObject);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, MacroErrors,
    ::testing::Values(ErrorCase{"MACRO M\nENDM\nMACRO M\nENDM\n", ErrDuplicateMacro},
                      ErrorCase{"ENDM\n", ErrUnexpectedEndm},
                      ErrorCase{"MACRO ABCDEFGHIJKLMNOPQRSTUVWXYZ012345X\nENDM\n"
                                "MACRO ABCDEFGHIJKLMNOPQRSTUVWXYZ012345Y\nENDM\n",
                                ErrDuplicateMacro},
                      // A MACRO line in a body does not nest: the first ENDM ends the definition.
                      ErrorCase{"MACRO M\nMACRO N\nENDM\nENDM\n", ErrUnexpectedEndm},
                      ErrorCase{"MACRO M\nDW 1\n", ErrEndmExpected},
                      ErrorCase{"MACRO M\nDW 1\nX: ENDM\n", ErrEndmExpected},
                      ErrorCase{"MACRO M\nL1: DW 1\nENDM\nM\nM\n", ErrDuplicateLabel},
                      // Self-call: the call from the second expansion is refused.
                      ErrorCase{"MACRO M\nDW 1\nM\nENDM\nM\n", ErrMacroInMacro},
                      // A cycle is refused on its second pass.
                      ErrorCase{"MACRO B\nA\nENDM\nMACRO A\nB\nENDM\nA\n", ErrMacroInMacro},
                      // A definition met during an expansion.
                      ErrorCase{"MACRO M\nMACRO N\nENDM\nM\n", ErrMacroInMacro},
                      ErrorCase{"MACRO M\n%1\nENDM\nM MACRO\n", ErrMacroInMacro},
                      ErrorCase{"MACRO M\nIF %0=2\nERROR\nENDIF\nENDM\nM 1\nM 1,2\n",
                                ErrWrongParameterCount},
                      ErrorCase{"MACRO M\nENDM\nDATA\nM\n", ErrUnknownCommand},
                      ErrorCase{"DATA\nMACRO M\nENDM\n", ErrUnknownCommand},
                      ErrorCase{"MACRO M\nDB %1\nENDM\nM 256\n", ErrParameterExpected}));

TEST_F(Macros, DefinitionReachingTheEndOfTheFileListsNothingOfIt) {
  const auto result = AssembleSource("DW 1\nMACRO M\nDW 2\n");
  EXPECT_EQ(result.errorCode, ErrEndmExpected);
  EXPECT_EQ(ListingLines(result.listing), (Lines{"0000:0001                |DW 1"}));
}

TEST_F(Macros, BodyOver9999CharactersIsAnOverflow) {
  const std::string line = ";" + std::string(97, 'x') + "\r\n";  // 100 characters
  std::string body;
  for (int i = 0; i < 99; ++i) body += line;
  EXPECT_EQ(
      AssembleSource("MACRO M\n" + body + ";" + std::string(96, 'x') + "\r\nENDM\nM\n").errorCode,
      ErrNone);  // 9,999 characters
  EXPECT_EQ(AssembleSource("MACRO M\n" + body + line + "ENDM\nM\n").errorCode, ErrOverflow);
}

TEST_F(Macros, BodyIsChargedToTheHeapBudget) {
  std::string source = "MACRO M\n";
  for (int i = 0; i < 50; ++i) source += ";" + std::string(98, 'x') + "\n";  // 5,000 characters
  source += "ENDM\n";
  // Room for the code image, the reserve and the record, not for the body.
  varnel::SetHeapBudget(65534 + 8196 + 3000);
  EXPECT_EQ(AssembleSource(source).errorCode, ErrOverflow);
  varnel::SetHeapBudget(65534 + 8196 + 9000);
  EXPECT_EQ(AssembleSource(source).errorCode, ErrNone);
}

TEST_F(Macros, ErrorInAnExpandedLineIsShownAtTheOutermostCall) {
  const std::string source = "MACRO IN\nDB 256\nENDM\nMACRO OUT\nIN\nENDM\nDW 1\nOUT A\nDW 2\n";
  const auto result = AssembleSource(source);
  EXPECT_EQ(result.errorCode, ErrParameterExpected);
  const auto callLine = static_cast<std::int64_t>(source.find("OUT A"));
  EXPECT_GE(result.errorStart, callLine);
  EXPECT_LE(result.errorEnd, callLine + 6);
  EXPECT_EQ(result.currentFileName, "PROG.ASM");
}

TEST_F(Macros, DeepChainOfDifferentMacrosExpands) {
  std::string source = "MACRO M0\nDW 1\nENDM\n";
  const int depth = 2000;
  for (int i = 1; i <= depth; ++i) {
    source += "MACRO M" + std::to_string(i) + "\nM" + std::to_string(i - 1) + "\nENDM\n";
  }
  source += "M" + std::to_string(depth) + "\n";
  const auto result = AssembleSource(source, false);
  ASSERT_EQ(result.errorCode, ErrNone);
  EXPECT_EQ(result.objectWords(), (Words{1, 1, 1}));
}

// Expansions have no cap of their own: 4500 calls of a 250-line macro run to the end.
TEST_F(Macros, ManyExpandedLinesRunToTheEnd) {
  std::string source = " NOLIST\nMACRO M\n";
  for (int line = 0; line < 250; ++line) source += "; line\n";
  source += "ENDM\n";
  for (int call = 0; call < 4500; ++call) source += "M\n";
  source += " DW 1\n";
  const auto result = AssembleSource(source, false);
  EXPECT_EQ(result.errorCode, ErrNone);
  EXPECT_EQ(result.objectWords(), (Words{1, 1, 1}));
}

// Each level calls the one below ten times: 10^7 lines, which Escape stops like any run.
TEST_F(Macros, ExponentialExpansionIsStoppedByEscape) {
  std::string source = "MACRO L0\n; leaf\nENDM\n";
  for (int level = 1; level <= 7; ++level) {
    source += "MACRO L" + std::to_string(level) + "\n";
    for (int call = 0; call < 10; ++call) source += "L" + std::to_string(level - 1) + "\n";
    source += "ENDM\n";
  }
  source += "L7\n";
  varnel::ScriptedKeys keys;
  keys.answers.assign(2000, std::nullopt);  // 2000 * 64 lines
  keys.answers.push_back(varnel::KeyEscape);
  const auto result = AssembleFiles({{"PROG.ASM", source}}, false, &keys);
  EXPECT_EQ(result.errorCode, ErrUserAbort);
  EXPECT_EQ(keys.polls, 2001);
}

TEST_F(Macros, LargeButBoundedExpansionRuns) {
  std::string source = "MACRO L0\n; leaf\nENDM\nMACRO L1\n";
  for (int call = 0; call < 1000; ++call) source += "L0\n";
  source += "ENDM\n";
  for (int call = 0; call < 150; ++call) source += "L1\n";  // 150 * 3001 expanded lines
  EXPECT_EQ(AssembleSource(source, false).errorCode, ErrNone);
}

}  // namespace

}  // namespace varnel::test
