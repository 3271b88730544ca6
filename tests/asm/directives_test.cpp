/*
 * Assembles short sources and compares the object words, error codes, error positions and listing
 * lines that come out. Three tables of cases drive a parameterised test each: sources that give an
 * object file, sources that stop the run, and files loaded with BLOAD. Single tests add the end of
 * the image, the place of an error and the listing. Each fixture sets the heap budget before its
 * test runs an assembly.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "asm/errors.h"
#include "platform/heap_budget.h"
#include "tests/asm/in_current_dir.h"

using namespace varnel::assembler;

namespace varnel::test {

namespace {

using Words = std::vector<std::uint16_t>;

// Without ORIGIN the file opens with two counts, code plus data and code alone, and closes with
// the offsets of the words that hold addresses. With ORIGIN it is the plain image. For 4 data
// words and 2 code words the counts are 6 and 2.
struct ObjectCase {
  const char* source;
  Words object;  // the whole object file: header, code words, relocation table
};

// GoogleTest prints a failing parameter through this; otherwise it would dump the struct's bytes.
void PrintTo(const ObjectCase& c, std::ostream* os) {
  *os << '"' << c.source << '"';
}

class DirectiveObjects : public ::testing::TestWithParam<ObjectCase> {
 protected:
  void SetUp() override { varnel::SetHeapBudget(VARNEL_HEAP_LARGE); }
};

TEST_P(DirectiveObjects, GiveTheObjectFile) {
  const auto result = AssembleHere({{"PROG.ASM", GetParam().source}});
  EXPECT_EQ(result.errorCode, ErrNone) << ErrorMessage(result.errorCode);
  EXPECT_EQ(result.objectWords(), GetParam().object);
}

// BW 3,7 lays down three words of 7, so DW * holds the address 3, and the relocation entry after
// it is 3 too, the offset of that word. BW without a second value fills with 0. An odd last byte
// of DB is padded with 0, as in 0x0300.
INSTANTIATE_TEST_SUITE_P(
    Data, DirectiveObjects,
    ::testing::Values(
        ObjectCase{"DB 1,2,3\n", {2, 2, 0x0102, 0x0300}}, ObjectCase{"DB \"AB\"\n", {1, 1, 0x4142}},
        ObjectCase{"DB \"A\",1\n", {1, 1, 0x4101}}, ObjectCase{"DB \"\"\n DB \"\n", {0, 0}},
        ObjectCase{"db \"ab\",$7f\n", {2, 2, 0x6162, 0x7F00}},  // directives in any case
        ObjectCase{"DB 1\nDB 2\n", {2, 2, 0x0100, 0x0200}},     // every DB starts a word
        ObjectCase{"DW \"AB\",5\n", {3, 3, 0x0041, 0x0042, 0x0005}},
        // A forward label gets a placeholder and a fixup on the operand's own word.
        ObjectCase{"DW 1,FWD\nFWD:\n", {2, 2, 0x0001, 0x0002, 0x0001}},
        // The fixup keeps the local name qualified by the scope of its line.
        ObjectCase{"MAIN: DW .F\n.F: DW 2\nNEXT:\n", {2, 2, 1, 2, 0}},
        // A constant defined later is no address: no relocation entry.
        ObjectCase{"DW K\nEQU K 7\n", {1, 1, 0x0007}},
        ObjectCase{"BW 3,7\nDW *\n", {4, 4, 7, 7, 7, 3, 3}},
        ObjectCase{"BW 2\nDW *\n", {3, 3, 0, 0, 2, 2}}, ObjectCase{"BW 0\nDW *\n", {1, 1, 0, 0}},
        // The data section: labels count data words and follow the code.
        ObjectCase{"DATA\nBW 4\nX:\nCODE\nDW 1\nDW X\n", {6, 2, 1, 6, 1}},
        ObjectCase{"DATA\nBW 3+3\nCODE\n", {6, 0}}, ObjectCase{"ORIGIN $100\nBW 2,5\n", {5, 5}},
        ObjectCase{"ORIGIN $100\nDW *\nORIGIN $103\nDW *\n", {0x100, 0, 0, 0x103}},
        ObjectCase{"EQU A 5\nEQU B A+1\nDW A,B\n", {2, 2, 5, 6}},
        // An EQU value is taken at once: a name defined later counts as 0.
        ObjectCase{"EQU A FWD\nDW A\nFWD: DW 9\n", {2, 2, 0, 9}},
        ObjectCase{"DATA\nX:\nCODE\nDW X\n", {1, 1, 1, 0}}));

struct ErrorCase {
  const char* source;
  int error;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
  *os << '"' << c.source << '"';
}

class DirectiveErrors : public ::testing::TestWithParam<ErrorCase> {
 protected:
  void SetUp() override { varnel::SetHeapBudget(VARNEL_HEAP_LARGE); }
};

TEST_P(DirectiveErrors, StopTheRun) {
  const auto result = AssembleHere({{"PROG.ASM", GetParam().source}});
  EXPECT_EQ(result.errorCode, GetParam().error);
  EXPECT_FALSE(result.hasObject);
}

// ORIGIN has to lie above the current address: repeating $100, or ORIGIN 0 at the start, is
// already backward. The overflow cases each reach 32768 words, at once or as 32767 and one more,
// and an ORIGIN before them does not shift that limit.
INSTANTIATE_TEST_SUITE_P(
    Data, DirectiveErrors,
    ::testing::Values(
        ErrorCase{"DB 256\n", ErrParameterExpected}, ErrorCase{"DB -1\n", ErrParameterExpected},
        ErrorCase{"DB FWD\nFWD:\n", ErrParameterExpected},
        ErrorCase{"DB \"a;b\"\n", ErrParameterExpected}, ErrorCase{"DW 1+\n", ErrParameterExpected},
        ErrorCase{"BW\n", ErrParameterExpected},
        ErrorCase{"DATA\nBW 4,1\n", ErrWrongParameterCount},
        ErrorCase{"DATA\nEQU A 1\n", ErrUnknownCommand},
        ErrorCase{"DATA\nDW 1\n", ErrUnknownCommand},
        ErrorCase{"DATA\nADD A,B\n", ErrUnknownCommand}, ErrorCase{"CODE\n", ErrUnknownCommand},
        ErrorCase{"ORIGIN 0\n", ErrBackwardOrigin},
        ErrorCase{"ORIGIN $100\nORIGIN $100\n", ErrBackwardOrigin},
        ErrorCase{"ORIGIN $100\nDW 1\nORIGIN $100\n", ErrBackwardOrigin},
        // Words already placed would fall below the base of the image.
        ErrorCase{"DW 1\nORIGIN $100\n", ErrBackwardOrigin},
        ErrorCase{"ORIGIN\n", ErrParameterExpected}, ErrorCase{"A:\nEQU A 1\n", ErrDuplicateLabel},
        ErrorCase{"EQU A 1\nA:\n", ErrDuplicateLabel},
        ErrorCase{"EQU A 1\nEQU A 2\n", ErrDuplicateLabel},
        ErrorCase{"EQU A\n", ErrParameterExpected}, ErrorCase{"ERROR\n", ErrWrongParameterCount},
        ErrorCase{"BLOAD NONE.BIN\n", ErrFileNotFound}, ErrorCase{"BW 32767\nDW 1\n", ErrOverflow},
        ErrorCase{"BW 32768\n", ErrOverflow},
        ErrorCase{"ORIGIN $100\nBW 32767\nBW 1\n", ErrOverflow}));

class Bload : public ::testing::Test {
 protected:
  void SetUp() override { varnel::SetHeapBudget(VARNEL_HEAP_LARGE); }
};

// Loads of a file, and the object file they give.
struct BloadCase {
  // Becomes part of the test's name, so it has to be unique and made of letters and digits.
  const char* name;
  std::map<std::string, std::string> files;
  Words words;
};

void PrintTo(const BloadCase& c, std::ostream* os) {
  *os << c.name;
}

// Adds just the parameter interface to Bload, as TestWithParam would bring in a second
// ::testing::Test base.
class BloadLoads : public Bload, public testing::WithParamInterface<BloadCase> {};

TEST_P(BloadLoads, TheWordsOfTheFile) {
  const auto result = AssembleHere(GetParam().files);
  ASSERT_EQ(result.errorCode, ErrNone);
  EXPECT_EQ(result.objectWords(), GetParam().words);
}

// Five bytes give the words 0x1234 and 0xABCD, and 0x99 has no partner, so DW * stands at 3.
// Contents with a zero byte need an explicit length, since the constructor from a plain literal
// would stop at that byte.
INSTANTIATE_TEST_SUITE_P(
    Files, BloadLoads,
    testing::Values(
        BloadCase{"WordsHighByteFirstAndAnOddByteDropped",
                  {{"PROG.ASM", "DW 1\nBLOAD FONT.BIN\nDW *\n"},
                   {"FONT.BIN", std::string("\x12\x34\xAB\xCD\x99")}},
                  {4, 4, 1, 0x1234, 0xABCD, 3, 3}},
        BloadCase{"TheFileWhateverItsCaseOnDisk",
                  {{"PROG.ASM", "bload font.bin\n"}, {"Font.Bin", std::string("\x00\x07", 2)}},
                  {1, 1, 7}},
        BloadCase{
            "NothingFromAnEmptyFile", {{"PROG.ASM", "BLOAD E\nDW *\n"}, {"E", ""}}, {1, 1, 0, 0}},
        BloadCase{"IntoTheImageElementOfTheAddressAfterOrigin",
                  {{"PROG.ASM", "ORIGIN $200\nBLOAD W\nDW *\n"}, {"W", std::string("\x00\x05", 2)}},
                  {5, 0x201}}),
    [](const auto& info) { return std::string(info.param.name); });

// Four bytes are two words, and 32766 + 2 makes 32768, a total that BW may not reach either.
TEST_F(Bload, StopsAtTheEndOfTheImage) {
  const auto result = AssembleHere({{"PROG.ASM", "BW 32766\nBLOAD W\n"}, {"W", "abcd"}});
  EXPECT_EQ(result.errorCode, ErrOverflow);
}

// The range selects the name in the line; the detail stays empty.
TEST_F(Bload, MissingFileIsShownAtItsName) {
  const auto result = AssembleHere({{"PROG.ASM", "DW 1\nBLOAD font.bin\n"}});
  EXPECT_EQ(result.errorCode, ErrFileNotFound);
  EXPECT_EQ(result.errorDetail, "");
  EXPECT_EQ(result.currentFileName, "PROG.ASM");
  EXPECT_EQ(result.rangeFileName, "PROG.ASM");
  // "DW 1" and its line end take offsets 0 to 4 and "BLOAD " takes 5 to 10, so the name runs from
  // 11 up to, but not including, 19.
  EXPECT_EQ(result.errorStart, 11);
  EXPECT_EQ(result.errorEnd, 19);
}

// A directory of that name gives the same error as a missing file.
TEST_F(Bload, DirectoryIsNotFound) {
  EXPECT_EQ(AssembleHere({{"PROG.ASM", "BLOAD D\n"}, {"D/", ""}}).errorCode, ErrFileNotFound);
}

class DirectiveListing : public ::testing::Test {
 protected:
  void SetUp() override { varnel::SetHeapBudget(VARNEL_HEAP_LARGE); }
};

// DATA, the line of the data section, CODE, LIST and NOLIST are left out. LIST comes first here,
// so the NOLIST after it just cancels it and the lines below stay visible.
TEST_F(DirectiveListing, ListsOnlyTheDirectivesThatShowInIt) {
  const auto result = AssembleHere({{"PROG.ASM",
                                     "ORIGIN $10\n"
                                     "EQU K 3\n"
                                     "DATA\n"
                                     "D: BW 2\n"
                                     "CODE\n"
                                     "LIST\n"
                                     "NOLIST\n"
                                     "DB 1,2,3\n"
                                     "BW 2,9\n"
                                     "DW 1,2,3,4,5\n"}});
  ASSERT_EQ(result.errorCode, ErrNone);
  // A line with words shows the address of its first word, one without them the address after the
  // line: DB takes $10 and $11, then BW 2,9 moves from $12 to $14 and shows 0014. Four words fit a
  // line; the fifth goes on a second one without an address.
  EXPECT_EQ(ListingLines(result.listing), (std::vector<std::string>{
                                              "0010:                    |ORIGIN $10",
                                              "0010:                    |EQU K 3",
                                              "0010:0102 0300           |DB 1,2,3",
                                              "0014:                    |BW 2,9",
                                              "0014:0001 0002 0003 0004 |DW 1,2,3,4,5",
                                              "    :0005                |",
                                          }));
}

// Two NOLIST need two LIST: after the first LIST, DW 1 is still hidden, though it takes address
// 0000. A LIST beyond the balance counts too, so the last NOLIST just cancels it and DW 3 is
// listed.
TEST_F(DirectiveListing, NolistAndListNest) {
  const auto result = AssembleHere({{"PROG.ASM",
                                     "NOLIST\nNOLIST\nLIST\nDW 1\n"
                                     "LIST\nDW 2\n"
                                     "LIST\nNOLIST\nDW 3\n"}});
  ASSERT_EQ(result.errorCode, ErrNone);
  EXPECT_EQ(ListingLines(result.listing), (std::vector<std::string>{
                                              "0001:0002                |DW 2",
                                              "0002:0003                |DW 3",
                                          }));
}

// FWD becomes 2, the address after the two words. The second argument of AssembleHere chooses
// between the listing before and after deferred words are filled in; the "_" marks a cell that
// holds an address.
TEST_F(DirectiveListing, ForwardWordShowsPlaceholderUntilFinished) {
  const char* source = "DW FWD,1\nFWD:\n";
  EXPECT_EQ(ListingLines(AssembleHere({{"PROG.ASM", source}}, false).listing)[0],
            "0000:XXXX 0001           |DW FWD,1");
  EXPECT_EQ(ListingLines(AssembleHere({{"PROG.ASM", source}}, true).listing)[0],
            "0000:0002_0001           |DW FWD,1");
}

}  // namespace

}  // namespace varnel::test
