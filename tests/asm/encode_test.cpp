/*
 * Checks how one instruction line becomes machine words, and which fixups, label records and error
 * codes it leaves behind. The fixture prepares an assembler state with two constants and one
 * defined address. Its encode helper scans a line into that state, has it assembled and returns
 * the words as text, which a table of lines compares together with the error code. Other tests
 * look into the same state after encoding. The rules for left-out operands are checked apart from
 * it, on plain strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asm/encode.h"
#include "asm/errors.h"
#include "asm/lists.h"
#include "asm/memory.h"
#include "asm/source.h"
#include "asm/text.h"
#include "platform/heap_budget.h"

using namespace varnel::assembler;

namespace varnel::test {

namespace {

// Assembles one instruction line at a time, with a few names defined.
class EncodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The budget comes before the names, since adding a name needs room in it.
    varnel::SetHeapBudget(VARNEL_HEAP_LARGE);
    CreateLists(s);
    s.LocationCounter = 0x100;
    define("X", 0x10, false);
    define("Y", 0x20, false);
    define("LOOP", 0x40, true);
  }
  void TearDown() override { DisposeLists(s); }

  void define(const char* name, std::uint16_t value, bool address) {
    LabelRecord* record = AddLabel(s, name);
    record->Value = value;
    record->IsAddress = address;
    record->Defined = true;
  }

  // The words of the line in hexadecimal, separated by blanks.
  std::string encode(const std::string& line) {
    // ErrorCode is not cleared here, so an error from an earlier line or set by the test itself
    // carries over into this one.
    s.CurrentLine = line + "\r\n";
    s.ScanPos = 1;
    s.LineWordCount = 0;
    // Only the operation is passed on; the operands are read from the line at the place where this
    // scan stopped.
    AssembleInstruction(s, NextField(s));
    std::string words;
    for (std::size_t i = 0; i < s.LineWordCount; ++i) {
      words += (i ? " " : "") + HexWord(s.LineWords[i]);
    }
    return words;
  }

  AsmState s;
};

// Neighbouring cases isolate single marks: ADD #1 #0 gives 0900 and ADD ~#1 #0 gives 8900, so ~ on
// the first operand adds 0x8000. A condition such as EQ needs the same top digit, and there the
// prefix is an error.
struct Line {
  const char* source;
  // After an error these are the words made before the line was given up, as 0820 0010 for a lone
  // ADD X.
  const char* words;
  int error;
};

void PrintTo(const Line& line, std::ostream* os) {
  *os << '"' << line.source << '"';
}

class EncodeLines : public EncodeTest, public ::testing::WithParamInterface<Line> {};

TEST_P(EncodeLines, Words) {
  const Line& line = GetParam();
  EXPECT_EQ(encode(line.source), line.words);
  EXPECT_EQ(s.ErrorCode, line.error);
}

// X = $10 and Y = $20 are constants.
INSTANTIATE_TEST_SUITE_P(
    Instructions, EncodeLines,
    ::testing::Values(
        Line{"ADD EQ SF #5 X (Y)", "7790 0005 0010 0020", 0}, Line{"ADD X Y", "09A0 0010 0020", 0},
        Line{"ROR X", "0A22 0010 0010", 0}, Line{"BSWP X", "09AF 0010 0010", 0},
        Line{"ADD ~#1 #0", "8900", 0}, Line{"SUB TR X Y -", "08A4 0010 0020", 0},
        // operand groups
        Line{"ROR X Y", "0A22 0010 0020", 0}, Line{"BSWP X Y", "09AF 0010 0020", 0},
        Line{"ROR X Y (X)", "0BA2 0010 0020 0010", 0}, Line{"ADD X Y = X", "09A0 0010 0020", 0},
        Line{"ADD - X", "0980 0010", 0},
        // condition, flag
        Line{"ADD CC X Y", "41A0 0010 0020", 0}, Line{"ADD LE X Y", "F1A0 0010 0020", 0},
        Line{"ADD ME X Y", "01A0 0010 0020", 0}, Line{"ADD HF X Y", "09A0 0010 0020", 0},
        Line{"ADD SF X Y", "0DA0 0010 0020", 0},
        // forms: immediates with and without a value word, direct, indirect
        Line{"ADD #1 #0", "0900", 0}, Line{"ADD #01 #00", "0950 0001 0000", 0},
        Line{"ADD #X #Y", "0950 0010 0020", 0}, Line{"ADD (X) (Y) (X)", "0BF0 0010 0020 0010", 0},
        Line{"ADD (X+1) Y", "09B0 0011 0020", 0},
        // prefixes
        Line{"ADD TR ~X Y", "89A0 0010 0020", 0}, Line{"ADD ~@X Y", "C9A0 0010 0020", 0},
        Line{"ADD X Y ~@(X)", "3BA0 0010 0020 0010", 0}, Line{"ADD X Y ~=", "29A0 0010 0020", 0},
        // errors
        Line{"FOO X Y", "", ErrUnknownCommand}, Line{"ADD", "0800", ErrParameterExpected},
        Line{"ADD EQ SF", "7400", ErrParameterExpected},
        Line{"ADD X", "0820 0010", ErrParameterExpected},
        Line{"ADD EQ ~X Y", "7000", ErrPrefixNotAllowed},
        Line{"ADD EQ X Y @Y", "70A0 0010 0020", ErrPrefixNotAllowed},
        Line{"ADD @~X Y", "4800", ErrParameterExpected},
        Line{"BSWP ~X", "882F 0010", ErrParameterExpected},
        Line{"ADD X ~Y", "0820 0010", ErrParameterExpected},
        Line{"ADD X Y #5", "08A0 0010 0020", ErrParameterExpected},
        Line{"ADD (X Y", "0800", ErrParameterExpected},
        Line{"ADD )X Y", "0800", ErrParameterExpected},
        Line{"ADD ( Y", "0800", ErrParameterExpected},
        Line{"ADD #(X) Y", "0800", ErrParameterExpected},
        Line{"ADD !(X) Y", "0800", ErrParameterExpected},
        Line{"ADD (X)Y Y", "0800", ErrParameterExpected}, Line{"ADD (!X) Y", "09B0 FFEF 0020", 0},
        Line{"ADD X Y (Y", "08A0 0010 0020", ErrParameterExpected},
        Line{"ADD 7/0 Y", "0820 0000", ErrEqualExpected}));

TEST_F(EncodeTest, EveryOperationHasItsCodeAndGroup) {
  // Indexed by operation code, so each name in OperationNames needs an entry here.
  const int groups[] = {1, 1, 2, 2, 1, 1, 2, 2, 1, 1, 2, 2, 1, 1, 2, 3};
  for (std::size_t code = 0; code < OperationNames.size(); ++code) {
    const std::string name(OperationNames[code]);
    // Three operands leave nothing to fill in, whatever the group.
    encode(name + " X Y Y");
    EXPECT_EQ(s.LineWords[0] & 0xF, code) << name;
    EXPECT_EQ(OperandGroup(s), groups[code]) << name;
  }
  EXPECT_EQ(s.ErrorCode, 0);
}

TEST_F(EncodeTest, DeferredOperandsAreRecordedWithTheirFormMarks) {
  // The local name .L is qualified by this label and becomes LOOP.L.
  s.LastLabel = FindLabel(s, "LOOP");
  // LOOP already puts its value 0x40 into its word, while the two undefined names leave 0 there.
  EXPECT_EQ(encode("ADD ~#LOOP (FWD) @.L"), "9AD0 0040 0000 0000");
  ASSERT_EQ(s.ErrorCode, 0);
  struct Expected {
    std::uint16_t target;
    const char* text;
  };
  // The instruction word is at 0x100, so the operand words are at 0x101 to 0x103. The texts keep
  // the marks # and ( ), but not the prefixes ~ and @.
  for (const Expected& e :
       {Expected{0x101, "#LOOP"}, Expected{0x102, "(FWD)"}, Expected{0x103, "LOOP.L"}}) {
    FixupRecord* fixup = FindFixup(s, e.target);
    ASSERT_NE(fixup, nullptr) << e.text;
    EXPECT_EQ(fixup->Address, 0x100);
    EXPECT_EQ(fixup->Text, e.text);
    // Still false for LOOP, although it is an address; EvaluateDeferred is what sets it.
    EXPECT_FALSE(fixup->Relocatable);
  }
  EXPECT_EQ(s.FixupList.count(), 3u);
  LabelRecord* forward = FindLabel(s, "FWD");
  ASSERT_NE(forward, nullptr);
  EXPECT_FALSE(forward->Defined);
}

TEST_F(EncodeTest, ConstantsNeedNoFixup) {
  encode("ADD #X (Y+1) X");
  EXPECT_EQ(s.FixupList.count(), 0u);
}

TEST_F(EncodeTest, NameWithParenthesesIsOneUndefinedName) {
  // The operand does not begin with a bracket, so X(1) is read whole as a name and the constant X
  // plays no part.
  EXPECT_EQ(encode("ADD X(1) Y"), "09A0 0000 0020");
  LabelRecord* name = FindLabel(s, "X(1)");
  ASSERT_NE(name, nullptr);
  EXPECT_FALSE(name->Defined);
  EXPECT_NE(FindFixup(s, 0x101), nullptr);
}

// The expression inside is read before the closing bracket is looked for.
TEST_F(EncodeTest, AnOperandNotClosedByItsBracketStillMakesTheNamesInside) {
  EXPECT_EQ(encode("ADD (AB)C Y"), "0800");
  EXPECT_EQ(s.ErrorCode, ErrParameterExpected);
  // The operand's last character, C, is dropped where the bracket should be, which leaves AB) as
  // the name inside.
  LabelRecord* name = FindLabel(s, "AB)");
  ASSERT_NE(name, nullptr);
  EXPECT_FALSE(name->Defined);
}

TEST_F(EncodeTest, FixupWithoutRoomIsError19AndTheWordStays) {
  // LOOP has its record already, so the fixup is the first thing that finds no room. The line
  // stops there, before Y gets a word.
  varnel::SetHeapBudget(HeapReserve);
  EXPECT_EQ(encode("ADD LOOP Y"), "0820 0040");
  EXPECT_EQ(s.ErrorCode, ErrOverflow);
  // The budget is not part of the state, so disposing of the lists would not bring it back.
  varnel::SetHeapBudget(VARNEL_HEAP_LARGE);
}

TEST_F(EncodeTest, AnEarlierErrorStopsTheOperands) {
  SetError(s, ErrDuplicateLabel);
  EXPECT_EQ(encode("ADD X Y"), "0800");
  EXPECT_EQ(s.ErrorCode, ErrDuplicateLabel);
}

TEST(SubstituteOperands, FillsInMissingOperandsByGroup) {
  struct Case {
    int group;
    const char* first;
    const char* second;
    const char* third;
    const char* b;
    const char* d;
  };
  // Group 2 has - in second place and takes the second operand as destination, or the first if
  // that is missing: ~A and B give - and B. Groups 1 and 3 have = as destination and differ for a
  // single operand: group 1 leaves the second empty, group 3 repeats the first. Three operands
  // pass through unchanged.
  for (const Case& c : {Case{1, "~A", "", "", "", "="}, Case{1, "~A", "B", "", "B", "="},
                        Case{2, "~A", "", "", "-", "~A"}, Case{2, "~A", "B", "", "-", "B"},
                        Case{3, "~A", "", "", "~A", "="}, Case{3, "~A", "B", "", "B", "="},
                        Case{1, "A", "B", "C", "B", "C"}, Case{2, "A", "B", "C", "B", "C"},
                        Case{3, "A", "B", "C", "B", "C"}}) {
    const GroupOperands got = SubstituteOperands(c.group, c.first, c.second, c.third);
    EXPECT_EQ(got.Second, c.b) << c.group << " " << c.second << " " << c.third;
    EXPECT_EQ(got.Destination, c.d) << c.group << " " << c.second << " " << c.third;
  }
}

}  // namespace

}  // namespace varnel::test
