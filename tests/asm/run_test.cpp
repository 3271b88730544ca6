/*
 * Runs the whole assembler on sources from an empty text to 70000 labels and checks what a run
 * leaves behind: object words, error code and position, listing, progress reports and free memory.
 * Many tests go through AssembleText or AssembleFiles, which write the sources into a fresh
 * directory and read PROG.OBJ and PROG.LST back into a RunResult. Tests that must prepare the
 * directory first, compare full paths or repeat a run on one file hold their own ScratchDirectory
 * and call AssembleQuietly or Assemble. The memory tests compare against HeapFree, so they rely on
 * earlier runs having returned what they took.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "asm/errors.h"
#include "asm/lists.h"
#include "platform/heap_budget.h"
#include "tests/asm/run.h"
#include "tests/support/budget_scope.h"

using namespace varnel::assembler;

namespace varnel::test {

namespace {

using Words = std::vector<std::uint16_t>;

// The expected words are the total size, the number of stored code words, the code, and then the
// offsets of the words to relocate. In the data section case the code takes 3 + 7 = 10 words and
// the data 2 + 3, so the header is 15, 10. BUF lies at 10 + 2 = 12, and the data itself is not
// stored. With two labels the offsets come out highest first: 2, 1. A fixed origin leaves only the
// code, with FWD at 256 + 3 = 0x0103.
TEST(AsmRun, ObjectFiles) {
  struct Case {
    const char* name;
    std::string source;
    Words words;
  } cases[] = {
      {"forward reference, relocatable",
       "ADD FWD, 5\r\nFWD:\r\n",
       {3, 3, 0x09A0, 0x0003, 0x0005, 0x0001}},
      {"fixed origin", "ORIGIN 256\r\nADD FWD, 5\r\nFWD:\r\n", {0x09A0, 0x0103, 0x0005}},
      {"empty source", "", {0, 0}},
      {"data section after the code",
       " DATA\r\n BW 2\r\nBUF: BW 3\r\n CODE\r\n ADD BUF, 1\r\n BW 7\r\n",
       {15, 10, 0x09A0, 12, 1, 0, 0, 0, 0, 0, 0, 0, 1}},
      {"group 1 with two operands", "ADD 1, 2\r\n", {3, 3, 0x09A0, 1, 2}},
      {"group 2, one operand", "ROR 1\r\n", {3, 3, 0x0A22, 1, 1}},
      {"group 2, two operands", "ROR 1, 2\r\n", {3, 3, 0x0A22, 1, 2}},
      {"group 3, one operand", "BSWP 1\r\n", {3, 3, 0x09AF, 1, 1}},
      {"group 3, two operands", "BSWP 1, 2\r\n", {3, 3, 0x09AF, 1, 2}},
      {"fixup text loses its form marks", "ADD 0, 0, (L+1)\r\nL:\r\n", {4, 4, 0x0BA0, 0, 0, 5, 3}},
      {"two labels on one line", "A: B: ADD A, B\r\n", {3, 3, 0x09A0, 0, 0, 2, 1}},
      {"no final line end", "ADD 1, 2", {3, 3, 0x09A0, 1, 2}},
      {"constant before its definition is not relocated", " DW N\r\n EQU N 9\r\n", {1, 1, 9}},
      {"data section only", " DATA\r\n BW 4\r\n", {4, 0}},
  };
  for (const Case& c : cases) {
    const RunResult r = AssembleText(c.source);
    EXPECT_EQ(r.errorCode, 0) << c.name;
    EXPECT_EQ(r.objectWords(), c.words) << c.name;
  }
}

// Each of these errors must leave no object file, unlike an undefined label, which is reported
// only after the file is written. The cases also fix where words are accepted: CODE without an
// open data section is unknown, and inside one so are ADD and EQU. A local label needs an ordinary
// label before it.
TEST(AsmRun, Errors) {
  struct Case {
    std::string source;
    int error;
  } cases[] = {
      {"ADD 1\r\n", ErrParameterExpected},
      {"ADD\r\n", ErrParameterExpected},
      {"FOO 1\r\n", ErrUnknownCommand},
      {"CODE\r\n", ErrUnknownCommand},
      {" DATA\r\n ADD 1, 2\r\n", ErrUnknownCommand},
      {" DATA\r\n EQU A 1\r\n", ErrUnknownCommand},
      {"X: ADD 1, 2\r\nX:\r\n", ErrDuplicateLabel},
      {".L: ADD 1, 2\r\n", ErrNoLocalLabel},
      {"ADD EQ ~1, 2\r\n", ErrPrefixNotAllowed},
  };
  for (const Case& c : cases) {
    const RunResult r = AssembleText(c.source);
    EXPECT_EQ(r.errorCode, c.error) << c.source;
    EXPECT_FALSE(r.hasObject) << c.source;
  }
}

TEST(AsmRun, DataLineIsDecidedBeforeItsMnemonic) {
  // DATA opens the section on its own line without being read as a data line.
  const RunResult r = AssembleText(" DATA\r\nX: BW 4\r\n CODE\r\n DW X\r\n");
  // X is the first data word behind one code word, so its address is 1. The object is 1 + 4 = 5
  // words in total, 1 stored, the value 1, and a relocation of word 0.
  EXPECT_EQ(r.errorCode, 0);
  EXPECT_EQ(r.objectWords(), (Words{5, 1, 1, 0}));
}

TEST(AsmRun, UndefinedLabelIsNamedAndTheObjectStillWritten) {
  const RunResult r = AssembleText(" ADD NOWHERE, 1\r\n");
  EXPECT_EQ(r.errorCode, ErrUndefinedLabel);
  EXPECT_EQ(r.errorDetail, "NOWHERE");
  // The operand that could not be resolved stays 0 but is still listed for relocation, as the
  // closing 1 shows.
  EXPECT_EQ(r.objectWords(), (Words{3, 3, 0x09A0, 0, 1, 1}));
}

// "=" compares while the line is read but is no operator after the last line: the word keeps
// the value it had, the run reports the operand, and the object file is still written.
TEST(AsmRun, OperandTheFixupPassCannotComputeIsReported) {
  const RunResult r = AssembleText(" DW 5=X,X\r\nX:\r\n");
  EXPECT_EQ(r.errorCode, ErrParameterExpected);
  EXPECT_EQ(r.errorDetail, ": 5=X");
  // Only the second operand resolves: X follows two words, so it is 2 and word 1 is relocated. The
  // failed word 0 stays 0 and gets no relocation entry.
  EXPECT_EQ(r.objectWords(), (Words{2, 2, 0, 2, 1}));
}

// An output whose name is taken by a directory ends the run with "Datei nicht gefunden" and
// its name; a listing that cannot be made leaves the object file unwritten too.
struct BlockedOutputCase {
  // Name of the output that a directory occupies before the run starts.
  const char* blocked;
  const char* unwritten;  // null: none
};

class BlockedOutput : public testing::TestWithParam<BlockedOutputCase> {};

// The directory has to exist before the assembler opens its outputs, so the test builds its own
// scratch directory. The expected detail is ": " followed by the full path, which is why the raw
// AsmOutcome is checked and not a RunResult with shortened names.
TEST_P(BlockedOutput, EndsWithFileNotFoundAndItsName) {
  ScratchDirectory dir;
  dir.file("PROG.ASM", " ADD 1, 2\r\n");
  std::filesystem::create_directory(dir.at(GetParam().blocked));
  const AsmOutcome s = AssembleQuietly(dir.at("PROG.ASM"));
  EXPECT_EQ(s.ErrorCode, ErrFileNotFound);
  EXPECT_EQ(s.Detail, ": " + dir.at(GetParam().blocked));
  if (GetParam().unwritten) {
    EXPECT_FALSE(dir.exists(GetParam().unwritten));
  }
}

INSTANTIATE_TEST_SUITE_P(Outputs, BlockedOutput,
                         testing::Values(BlockedOutputCase{"PROG.OBJ", nullptr},
                                         BlockedOutputCase{"PROG.LST", "PROG.OBJ"}));

// The label is stored with 32 characters while the reference is looked up with all 33, so the two
// never match. The detail shows the reference cut to 32 characters as well.
TEST(AsmRun, NameLongerThan32IsStoredCutAndNotFoundByItsFullSpelling) {
  const std::string name(33, 'N');
  const RunResult r = AssembleText(name + ":\r\n DW " + name + "\r\n");
  EXPECT_EQ(r.errorCode, ErrUndefinedLabel);
  EXPECT_EQ(r.errorDetail, name.substr(0, 32));
}

TEST(AsmRun, OperandErrorPointsAtTheFieldItCameFrom) {
  // ROR's destination comes from the third field; an error there is shown at it.
  const RunResult r = AssembleText("ROR 1, 2, #3\r\n");
  // Offsets count from the start of the file and the end is exclusive: "#3" occupies bytes 10 and
  // 11, giving 10 and 12.
  EXPECT_EQ(r.errorCode, ErrParameterExpected);
  EXPECT_EQ(r.errorStart, 10);
  EXPECT_EQ(r.errorEnd, 12);
}

// PART.ASM opens a data section and never closes it. DW 1 in the main file must still produce a
// stored code word, which shows that the end of the include returned to code.
TEST(AsmRun, IncludedFileEndsBackInTheMainFileWithTheDataSectionClosed) {
  const RunResult r =
      AssembleFiles({{"PROG.ASM", " INCLUDE <DIR>/PART\r\n DW 1\r\n"}, {"PART.ASM", " DATA\r\n"}});
  EXPECT_EQ(r.errorCode, 0);
  EXPECT_EQ(r.currentFileName, "PROG.ASM");
  EXPECT_EQ(r.objectWords(), (Words{1, 1, 1}));
}

// PART.ASM ends inside an open macro. The main file is longer than the part, so the upper bound on
// errorEnd catches an offset that was taken from the main file after the include had been left.
TEST(AsmRun, ErrorAtTheEndOfAnIncludedFileNamesThatFile) {
  const std::string part = " DW 2\r\n MACRO M\r\n DW 3\r\n";
  const RunResult r = AssembleFiles(
      {{"PROG.ASM", " INCLUDE <DIR>/PART\r\n DW 1\r\n DW 1\r\n"}, {"PART.ASM", part}});
  EXPECT_EQ(r.errorCode, ErrEndmExpected);
  EXPECT_EQ(r.currentFileName, "PART.ASM");
  EXPECT_LE(r.errorEnd, static_cast<std::int64_t>(part.size()));
}

TEST(AsmRun, ErrorInsideAnIncludedFileNamesThatFile) {
  const RunResult r = AssembleFiles(
      {{"PROG.ASM", " INCLUDE <DIR>/PART\r\n DW 1\r\n"}, {"PART.ASM", " DW 2\r\n FOO\r\n"}});
  EXPECT_EQ(r.errorCode, ErrUnknownCommand);
  EXPECT_EQ(r.currentFileName, "PART.ASM");
  // The first line of PART.ASM takes 7 bytes and the second starts with a space, so FOO covers
  // bytes 8 to 10. Offsets in an included file start again at 0.
  EXPECT_EQ(r.errorStart, 8);
  EXPECT_EQ(r.errorEnd, 11);
}

// The extension is added to the name before the search, so the detail names absent.asm. A failed
// search must not leave empty output files behind.
TEST(AsmRun, MissingMainFileEndsWithFileNotFound) {
  ScratchDirectory dir;
  const AsmOutcome s = AssembleQuietly(dir.at("absent"));
  EXPECT_EQ(s.ErrorCode, ErrFileNotFound);
  EXPECT_EQ(s.Detail, ": " + dir.at("absent.asm"));
  EXPECT_FALSE(dir.exists("absent.obj"));
  EXPECT_FALSE(dir.exists("absent.lst"));
}

// With a lower-case name the added extensions are lower-case too. The listing file is expected
// even though the listing was not asked for.
TEST(AsmRun, NameWithoutExtensionFindsTheSourceInAnyCase) {
  ScratchDirectory dir;
  dir.file("prog.asm", " ADD 1, 2\r\n");
  const AsmOutcome s = AssembleQuietly(dir.at("prog"), false);
  EXPECT_EQ(s.ErrorCode, 0);
  EXPECT_EQ(s.FileName, dir.at("prog.asm"));
  EXPECT_TRUE(dir.exists("prog.obj"));
  EXPECT_TRUE(dir.exists("prog.lst"));
}

// The keyboard is looked at on the first line and then on every 64th: lines 1, 65, 129, 193.
TEST(AsmRun, EscapeStopsTheRunOtherKeysAreSwallowed) {
  std::string source;
  for (int i = 0; i < 300; ++i) source += " ADD 1, 2\r\n";
  varnel::ScriptedKeys keys;
  keys.answers = {std::nullopt, 'x', std::nullopt, varnel::KeyEscape};
  const RunResult r = AssembleFiles({{"PROG.ASM", source}}, true, &keys);
  EXPECT_EQ(r.errorCode, ErrUserAbort);
  EXPECT_EQ(keys.polls, 4);
  EXPECT_FALSE(r.hasObject);
  EXPECT_EQ(std::count(r.listing.begin(), r.listing.end(), '\n'), 193);
}

// Runs of comments and blank lines of every length between the lines with fields: the keyboard
// and the progress keep the rhythm of the lines, whichever kind they are.
std::string CommentRunsSource(int lines) {
  std::string source;
  for (int i = 0, run = 1; i < lines; run = run % 70 + 1) {
    for (int j = 0; j < run && i < lines; ++j, ++i)
      source += j % 5 == 4 ? "\r\n" : "; Kommentar\r\n";
    if (i++ < lines) source += " DW 1\r\n";
  }
  return source;
}

TEST(AsmRun, EscapeStopsAtTheSameLineAmidCommentsAndBlankLines) {
  const std::string source = CommentRunsSource(300);
  varnel::ScriptedKeys keys;
  keys.answers = {std::nullopt, std::nullopt, std::nullopt, varnel::KeyEscape};
  const RunResult r = AssembleFiles({{"PROG.ASM", source}}, true, &keys);
  EXPECT_EQ(r.errorCode, ErrUserAbort);
  EXPECT_EQ(keys.polls, 4);
  // Every line up to the 193rd is listed but the blank ones.
  std::size_t end = 0;
  // Moves end just past the 193rd line feed, so the view holds precisely the lines read before
  // Escape took effect.
  for (int line = 0; line < 193; ++line) end = source.find('\n', end) + 1;
  const std::string_view read(source.data(), end);
  std::size_t blank = 0;
  // A blank line shows up as a line feed directly followed by CR LF. Advancing by one keeps the
  // closing line feed available for the next match, so neighbouring blank lines would each count.
  // A blank first line would be missed, but the source starts with a comment.
  for (std::size_t at = 0; (at = read.find("\n\r\n", at)) != std::string_view::npos; ++at) ++blank;
  EXPECT_EQ(std::count(r.listing.begin(), r.listing.end(), '\n'),
            std::count(read.begin(), read.end(), '\n') - static_cast<long>(blank));
}

// The memory reports stand for the rhythm because one comes with every 50th line: 300 / 50 = 6,
// whatever kind of line falls on the multiple.
TEST(AsmRun, ProgressIsReportedEveryFiftyLinesAmidCommentsAndBlankLines) {
  RecordingProgress progress;
  const RunResult r =
      AssembleFiles({{"PROG.ASM", CommentRunsSource(300)}}, false, nullptr, &progress);
  ASSERT_EQ(r.errorCode, 0);
  EXPECT_EQ(std::count_if(progress.reports.begin(), progress.reports.end(),
                          [](const std::string& report) { return report.starts_with("memory "); }),
            6);
}

// The code image holds 32767 words. 10922 instructions of 3 words fill 32766 of them, and the next
// one no longer fits.
TEST(AsmRun, ProgramOutgrowingTheCodeImageStopsWithOverflow) {
  std::string source;
  for (int i = 0; i < 10923; ++i) source += " ADD 1, 2\r\n";  // 32769 words
  const RunResult r = AssembleText(source);
  EXPECT_EQ(r.errorCode, ErrOverflow);
  EXPECT_FALSE(r.hasObject);
}

// 32766 + 1 words reach the limit without passing it. The object has 2 header words more, so 32769
// in all, and the last code word must survive.
TEST(AsmRun, ProgramFillingTheCodeImageExactly) {
  std::string source = " BW 32766\r\n DW 7\r\n";
  const RunResult r = AssembleText(source);
  EXPECT_EQ(r.errorCode, 0);
  const Words words = r.objectWords();
  ASSERT_EQ(words.size(), 32769u);
  EXPECT_EQ(words[0], 32767);
  EXPECT_EQ(words.back(), 7);
}

// The first run leaves $FFFF in the low words of its image. The second skips address 2 between its
// two origins, so the middle word is 0 only if the image was cleared again.
TEST(AsmRun, CodeImageStartsClearedEveryRun) {
  AssembleText(" BW 3,$FFFF\r\n");
  const RunResult r = AssembleText("ORIGIN 1\r\n DW 1\r\n ORIGIN 3\r\n DW 2\r\n");
  EXPECT_EQ(r.objectWords(), (Words{1, 0, 2}));
}

// The source has a forward reference and a name defined nowhere, so the records for both must be
// released however the run ends.
TEST(AsmRun, RunGivesItsMemoryBack) {
  const std::size_t before = varnel::HeapFree();
  AssembleText("A: ADD B, C\r\nB: DW A\r\n");
  EXPECT_EQ(varnel::HeapFree(), before);
}

// A budget too small for the run stops it with "Überlauf": before the code image is made, or
// once the labels have filled what the image left.
struct OverflowCase {
  const char* name;
  // Bytes the heap budget offers while the run takes place.
  std::size_t freeBytes;
  std::string source;
};

// GoogleTest calls this to show a parameter. Without it a failure would print the raw bytes of the
// struct.
void PrintTo(const OverflowCase& c, std::ostream* os) {
  *os << c.name;
}

// Every label stands on a line of its own and emits no code, so the source loads the label records
// and leaves the image empty.
std::string ManyLabels(int count) {
  std::string source;
  for (int i = 0; i < count; ++i) source += "L" + std::to_string(i) + ":\r\n";
  return source;
}

class BudgetOverflow : public testing::TestWithParam<OverflowCase> {};

// The budget object must live until the run is over, so it is a named local and not a temporary.
TEST_P(BudgetOverflow, StopsTheRunWithOverflow) {
  const BudgetScope budget(GetParam().freeBytes);
  EXPECT_EQ(AssembleText(GetParam().source).errorCode, ErrOverflow);
}

// 40000 bytes cannot hold the 65534-byte code image. 327680 bytes leave 262146 after it, about 13
// for each of the 20000 labels, which is too little for their records. The last argument turns the
// case name into the test name, so names must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Budgets, BudgetOverflow,
    testing::Values(OverflowCase{"SmallHeapBudgetStopsBeforeTheImage", 40000, " ADD 1, 2\r\n"},
                    OverflowCase{"LabelsFillTheBudget", 327680, ManyLabels(20000)}),
    [](const auto& info) { return std::string(info.param.name); });

// The reports of a run of 100 lines with one fixup and a listing, in order.
TEST(AsmRun, ProgressReports) {
  std::string source = " DW LATER\r\n";
  for (int i = 1; i < 99; ++i) source += " ADD 1, 2\r\n";
  source += "LATER:\r\n";  // line 100, 1094 bytes on
  RecordingProgress progress;
  const RunResult r = AssembleFiles({{"PROG.ASM", source}}, true, nullptr, &progress);
  ASSERT_EQ(r.errorCode, 0);
  std::vector<std::string> reports = progress.reports;
  // Free memory and the scratch path differ between runs, so the number is dropped and only the
  // part after the last slash is kept. The first 5 characters are the "main " or "file " prefix.
  for (std::string& report : reports) {
    if (report.starts_with("memory ")) report = "memory";
    if (report.starts_with("main ") || report.starts_with("file ")) {
      report = report.substr(0, 5) + report.substr(report.rfind('/') + 1);
    }
  }
  const std::vector<std::string> expected = {"main PROG.ASM", "file PROG.ASM", "file PROG.ASM",
                                             "lines 50",      "memory",        "file PROG.ASM",
                                             "lines 100",     "memory",        "lines 100",
                                             "fixups 100",    "listing 100"};
  EXPECT_EQ(reports, expected);
}

// Exactly 50 lines are needed for the one memory report. HeapFree is read after the run, when its
// memory is back, so it equals the budget the run began with. The allowance for the run's records
// is 8 KiB.
TEST(AsmRun, FreeMemoryIsReportedInKibibytes) {
  std::string source;
  for (int i = 0; i < 50; ++i) source += " DW 1\r\n";
  RecordingProgress progress;
  AssembleFiles({{"PROG.ASM", source}}, false, nullptr, &progress);
  const auto memory = std::find_if(progress.reports.begin(), progress.reports.end(),
                                   [](const std::string& r) { return r.starts_with("memory "); });
  ASSERT_NE(memory, progress.reports.end());
  const std::size_t kib = std::stoul(memory->substr(7));
  // The budget less the code image and the few records of the run.
  EXPECT_LE(kib, (varnel::HeapFree() - 65534) / 1024);
  EXPECT_GE(kib, (varnel::HeapFree() - 65534) / 1024 - 8);
}

// Random sources built from pieces of the language and raw bytes end in a normal result.
TEST(AsmRun, AnyBytesEndInANormalResult) {
  const std::vector<std::string> pieces = {"ADD",    "ROR",   "BSWP",    "DW",
                                           "DB",     "BW",    "EQU",     "ORIGIN",
                                           "DATA",   "CODE",  "IF",      "ELSE",
                                           "ENDIF",  "MACRO", "ENDM",    "LIST",
                                           "NOLIST", "ERROR", "INCLUDE", "BLOAD",
                                           "L:",     ".L:",   "L",       ".L",
                                           "*",      "#",     "(",       ")",
                                           "~",      "@",     "=",       "-",
                                           "+",      "/",     "\\",      "\"",
                                           "'",      "%1",    "%0",      "%C",
                                           ",",      " ",     "\t",      ";",
                                           "\r\n",   "\n",    "$FFFF",   "65535",
                                           "0",      "EQ",    "SF",      std::string(1, '\0'),
                                           "\xff",   "\x84",  "M",       "M X,Y"};
  // The fixed seed and plain remainders, in place of library distributions, give the same 300
  // sources on every platform, so a failure can be repeated. A source has 0 to 399 pieces, about
  // one in eight of them a random byte.
  std::mt19937 random(2026);
  for (int run = 0; run < 300; ++run) {
    std::string source;
    const int length = static_cast<int>(random() % 400);
    for (int i = 0; i < length; ++i) {
      source += random() % 8 == 0 ? std::string(1, static_cast<char>(random() % 256))
                                  : pieces[random() % pieces.size()];
    }
    const RunResult r = AssembleText(source);
    EXPECT_GE(r.errorCode, 0);
    EXPECT_LT(r.errorCode, ErrorCodeCount);
  }
}

// The first line is cut to 255 characters and read as one unknown command, so the error ends at
// 255 and not at 5000.
TEST(AsmRun, LinesOfThousandsOfCharacters) {
  const std::string source = std::string(5000, 'A') + "\r\n ADD 1," + std::string(3000, '2') +
                             "\r\n" + std::string(4000, ' ') + "X:";
  const RunResult r = AssembleText(source);
  EXPECT_EQ(r.errorCode, ErrUnknownCommand);
  EXPECT_EQ(r.errorEnd, 255);
}

TEST(AsmRun, IncludedFileHasItsOwnBar) {
  std::string part;
  for (int i = 0; i < 60; ++i) part += " DW 1\r\n";
  RecordingProgress progress;
  const RunResult r = AssembleFiles({{"PROG.ASM", " INCLUDE <DIR>/PART\r\n"}, {"PART.ASM", part}},
                                    false, nullptr, &progress);
  ASSERT_EQ(r.errorCode, 0);
  std::vector<std::string> reports;
  for (const std::string& report : progress.reports) {
    if (report.starts_with("memory")) continue;
    reports.push_back(report.starts_with("file ") || report.starts_with("main ")
                          ? report.substr(0, 5) + report.substr(report.rfind('/') + 1)
                          : report);
  }
  // Line 50 is the 49th line of the included file (7 bytes each); its end blanks the bar.
  const std::vector<std::string> expected = {
      "main PROG.ASM", "file PROG.ASM",
      "file PART.ASM", "include " + std::to_string(49 * 7 * 100 / 420),
      "file PROG.ASM", "include ended",
      "lines 100",     "fixups 100"};
  EXPECT_EQ(reports, expected);
}

// The count goes past what a 16-bit index can hold. No label emits code, so L69999 is 0, and the
// object holds that word and its relocation at offset 0.
TEST(AsmRun, MoreThan65535LabelsResolve) {
  std::string source;
  for (int i = 0; i < 70000; ++i) source += "L" + std::to_string(i) + ":\r\n";
  source += " DW L69999\r\n";
  const RunResult r = AssembleText(source);
  EXPECT_EQ(r.errorCode, 0);
  EXPECT_EQ(r.objectWords(), (Words{1, 1, 0, 0}));
}

}  // namespace

namespace {

TEST(AsmRun, MemoryBudgetOfTheRunBoundsIt) {
  ScratchDirectory dir;
  std::string source;
  for (int i = 0; i < 2000; ++i) source += "L" + std::to_string(i) + ":\r\n";
  dir.file("PROG.ASM", source);
  NullProgress progress;
  varnel::NoKeys keys;
  // The third value given to Assemble caps the run's own memory in bytes, independent of what the
  // heap has free. The same 2000 labels overflow at 100000 and pass at 1000000, and both runs must
  // return everything.
  const std::size_t before = varnel::HeapFree();
  EXPECT_EQ(Assemble({dir.at("PROG.ASM"), false, 100000}, progress, keys).ErrorCode, ErrOverflow);
  EXPECT_EQ(Assemble({dir.at("PROG.ASM"), false, 1000000}, progress, keys).ErrorCode, ErrNone);
  EXPECT_EQ(varnel::HeapFree(), before);
}

TEST(AsmRun, OutcomeGivesLineAndColumnOfTheErrorStart) {
  const RunResult ok = AssembleText(" DW 1\r\n");
  EXPECT_EQ(ok.line, 0);
  EXPECT_EQ(ok.column, 0);
  const RunResult r = AssembleText(" DW 1\r\n\r\n\tDB 1, 300\r\n");
  EXPECT_EQ(r.errorCode, ErrParameterExpected);
  EXPECT_EQ(r.line, 3);
  // Line and column count from 1 and a tab counts as one column: the tab is 1, "300" covers 8 to
  // 10, and the line end is 11. A run without error gives 0 for both.
  EXPECT_EQ(r.column, 11);  // the last field read: the empty one at the line end
}

}  // namespace

namespace {

// The smallest budget of the run's own with which the source assembles.
std::size_t SmallestBudget(const std::string& source, bool listing) {
  ScratchDirectory dir;
  dir.file("PROG.ASM", source);
  NullProgress progress;
  varnel::NoKeys keys;
  std::size_t low = 1, high = std::size_t{16} << 20;  // low fails, high passes
  while (high - low > 1) {
    const std::size_t mid = low + (high - low) / 2;
    const bool passes = Assemble({dir.at("PROG.ASM"), listing, mid}, progress, keys).ErrorCode == 0;
    (passes ? high : low) = mid;
  }
  return high;
}

TEST(AsmRun, SymbolTableSortIsChargedToTheBudget) {
  std::string source;
  for (int i = 0; i < 2000; ++i) source += "L" + std::to_string(i) + ":\r\n";
  // 16 bytes a label: the first eight bytes of its name and its place in the list, padded.
  EXPECT_EQ(SmallestBudget(source, true) - SmallestBudget(source, false), 2000u * 16);
}

}  // namespace

}  // namespace varnel::test
