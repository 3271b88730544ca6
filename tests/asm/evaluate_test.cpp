/*
 * Checks how operand texts are turned into 16-bit values, by Evaluate when a line is first read
 * and by EvaluateDeferred for a fixup. Both work on an assembler state that the fixture fills with
 * two constants and one address, and report through a success flag, a value passed by reference
 * and the state's ErrorCode. Evaluate may add label records for unknown names and sets Deferred
 * when a value is not final. EvaluateDeferred takes the location from the fixup, works with the
 * labels already there and notes in the fixup whether the value is relocatable. Tables cover the
 * grammar; single tests cover names, limits and random bytes.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "asm/errors.h"
#include "asm/evaluate.h"
#include "asm/lists.h"
#include "asm/memory.h"
#include "asm/text.h"
#include "platform/heap_budget.h"

using namespace varnel::assembler;

namespace varnel::test {

namespace {

class EvaluateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    varnel::SetHeapBudget(VARNEL_HEAP_LARGE);
    CreateLists(s);
    s.LocationCounter = 0x100;
    constant("X", 0x10);
    constant("Y", 0x20);
    LabelRecord* loop = AddLabel(s, "LOOP");
    loop->Value = 0x40;
    loop->IsAddress = true;
    loop->Defined = true;
  }
  void TearDown() override { DisposeLists(s); }

  // IsAddress stays false, which is what makes the value final: X+Y is not deferred, but X+LOOP
  // is.
  void constant(const char* name, std::uint16_t value) {
    LabelRecord* record = AddLabel(s, name);
    record->Value = value;
    record->Defined = true;
  }

  AsmState s;
};

struct Case {
  const char* text;
  // False means that the text does not fit the grammar. A division by zero is no such failure: 7/0
  // succeeds with value 0 and sets an error code.
  bool ok;
  // Operators group from the right, so 10-4-3 is 10-(4-3) = 9 and 6/0+3 is 6/(0+3) = 2 without an
  // error. The complement takes only the number or name after it: !0+1 is 65535+1, which wraps to
  // 0.
  std::uint16_t value;
  bool deferred;
  int error;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class EvaluateCases : public EvaluateTest, public ::testing::WithParamInterface<Case> {};

TEST_P(EvaluateCases, ValueSuccessErrorAndDeferral) {
  const Case& c = GetParam();
  // A start value that no case expects, so a result that was never written shows up. Failed texts
  // must set 0 too.
  std::uint16_t value = 0xBEEF;
  EXPECT_EQ(Evaluate(s, c.text, value), c.ok);
  EXPECT_EQ(value, c.value);
  EXPECT_EQ(s.Deferred, c.deferred);
  EXPECT_EQ(s.ErrorCode, c.error);
}

// LocationCounter 0x100; X = $10 and Y = $20 constants, LOOP = $40 a label.
INSTANTIATE_TEST_SUITE_P(
    Grammar, EvaluateCases,
    ::testing::Values(
        // grouping from the right, no precedence
        Case{"10-4-3", true, 9, false, 0}, Case{"2*3+4", true, 14, false, 0},
        Case{"2+3*4", true, 14, false, 0}, Case{"!0+1", true, 0, false, 0},
        Case{"$FF&$F0", true, 240, false, 0}, Case{"$F0|$0F", true, 255, false, 0},
        Case{"255*257", true, 65535, false, 0}, Case{"0-1<1", true, 0, false, 0},
        // comparisons, unsigned
        Case{"4=4", true, 1, false, 0}, Case{"4=5", true, 0, false, 0},
        Case{"3<5", true, 1, false, 0}, Case{"5<3", true, 0, false, 0},
        Case{"5>3", true, 1, false, 0}, Case{"1<0-1", true, 1, false, 0},
        // wrapping
        Case{"65535+1", true, 0, false, 0}, Case{"0-1", true, 65535, false, 0},
        Case{"70000", true, 4464, false, 0}, Case{"$10000", true, 0, false, 0},
        Case{"3*21845", true, 65535, false, 0}, Case{"256*256", true, 0, false, 0},
        Case{"300*300", true, 24464, false, 0}, Case{"0-5", true, 65531, false, 0},
        // division
        Case{"7/2", true, 3, false, 0}, Case{"7\\2", true, 1, false, 0},
        Case{"7/0", true, 0, false, ErrEqualExpected},
        Case{"7\\0", true, 0, false, ErrEqualExpected},
        Case{"1+8/0*5", true, 1, false, ErrEqualExpected}, Case{"6/0+3", true, 2, false, 0},
        // numbers and complements
        Case{"$", true, 0, false, 0}, Case{"$ABCD", true, 0xABCD, false, 0},
        Case{"!5", true, 65530, false, 0}, Case{"!!5", true, 5, false, 0},
        // location: what follows "*" in the operand is ignored
        Case{"*", true, 0x100, true, 0}, Case{"*+2", true, 0x102, true, 0},
        Case{"*5", true, 0x100, true, 0}, Case{"*ABC", true, 0x100, true, 0},
        Case{"**2", true, 0x200, true, 0},
        // names: constants are final, labels are deferred whichever comes first
        Case{"X", true, 0x10, false, 0}, Case{"X+Y", true, 0x30, false, 0},
        Case{"LOOP", true, 0x40, true, 0}, Case{"X+LOOP", true, 0x50, true, 0},
        Case{"LOOP+X", true, 0x50, true, 0}, Case{"!X", true, 0xFFEF, false, 0},
        // texts that do not fit the grammar
        Case{"", false, 0, false, 0}, Case{"-5", false, 0, false, 0},
        Case{"+5", false, 0, false, 0}, Case{"$G", false, 0, false, 0},
        Case{"$ff", false, 0, false, 0}, Case{"!!", false, 0, false, 0},
        Case{"!", false, 0, false, 0}, Case{"!*", false, 0, false, 0},
        Case{"12A", false, 0, false, 0}, Case{"5+", false, 0, false, 0},
        Case{"5++5", false, 0, false, 0}, Case{"#5", false, 0, false, 0},
        Case{"(5)", false, 0, false, 0}, Case{"\xE1", false, 0, false, 0},
        Case{"\x84X", false, 0, false, 0}, Case{"LOOP+$G", false, 0, true, 0},
        // a number, or two joined by "+" or "-", and the texts next to that form
        Case{"13480+4", true, 13484, false, 0}, Case{"5-7", true, 65534, false, 0},
        Case{"70000+70000", true, 8928, false, 0}, Case{"5+X", true, 0x15, false, 0},
        Case{"5+4<10", true, 6, false, 0}, Case{"5+4A", false, 0, false, 0},
        Case{"5-+4", false, 0, false, 0}, Case{"5*4", true, 20, false, 0},
        Case{"5+4+", false, 0, false, 0}, Case{"5+$F", true, 20, false, 0}));

TEST_F(EvaluateTest, UndefinedNameGetsOneRecordAndStaysDeferred) {
  std::uint16_t value = 1;
  ASSERT_TRUE(Evaluate(s, "FWD+1", value));
  // The undefined name counts as 0, so only the 1 remains.
  EXPECT_EQ(value, 1);
  EXPECT_TRUE(s.Deferred);
  LabelRecord* fwd = FindLabel(s, "FWD");
  ASSERT_NE(fwd, nullptr);
  // An unknown global name is taken for an address before it is defined, unlike a local one.
  EXPECT_TRUE(fwd->IsAddress);
  EXPECT_FALSE(fwd->Defined);
  const std::size_t count = s.LabelList.count();

  // Cleared by hand so that the flag checked next can only come from the second call, which has to
  // find the record made by the first.
  s.Deferred = false;
  ASSERT_TRUE(Evaluate(s, "FWD", value));
  EXPECT_TRUE(s.Deferred);
  EXPECT_EQ(s.LabelList.count(), count);
}

TEST_F(EvaluateTest, NamesAreWholeOperandsAndMayStartWithCapitalUmlauts) {
  std::uint16_t value;
  // The literal with \x8E and 1 is split in two because a hex escape would take the 1 as one more
  // digit.
  for (const char* name : {"X(1)", "A.B",
                           "\x8E"
                           "1",
                           "\x99X", "\x9AY"}) {
    ASSERT_TRUE(Evaluate(s, name, value)) << name;
    EXPECT_NE(FindLabel(s, name), nullptr) << name;
  }
}

TEST_F(EvaluateTest, FailedLeftHalfStopsBeforeTheRight) {
  std::uint16_t value;
  // $G fails first, so RIGHT is never read and gets no record. In the other order LEFT has its
  // record by the time $G fails, and keeps it.
  EXPECT_FALSE(Evaluate(s, "$G+RIGHT", value));
  EXPECT_EQ(FindLabel(s, "RIGHT"), nullptr);
  EXPECT_FALSE(Evaluate(s, "LEFT+$G", value));
  EXPECT_NE(FindLabel(s, "LEFT"), nullptr);
}

TEST_F(EvaluateTest, LongNameIsStoredCutAndNotFoundUnderItsFullSpelling) {
  const std::string name(40, 'N');
  std::uint16_t value;
  ASSERT_TRUE(Evaluate(s, name, value));
  // The record holds 32 characters and the search uses all 40, so the second call finds no match
  // and adds another record.
  ASSERT_TRUE(Evaluate(s, name, value));
  EXPECT_NE(FindLabel(s, name.substr(0, 32)), nullptr);
  EXPECT_EQ(s.LabelList.count(), 5u);  // X, Y, LOOP and two cut copies
}

TEST_F(EvaluateTest, LocalNamesAreQualifiedByTheLastLabelOrTheExpansion) {
  std::uint16_t value;
  s.LastLabel = FindLabel(s, "LOOP");
  ASSERT_TRUE(Evaluate(s, ".A", value));
  EXPECT_TRUE(s.Deferred);
  LabelRecord* local = FindLabel(s, "LOOP.A");
  ASSERT_NE(local, nullptr);
  // A new local name is marked neither as an address nor as defined, yet the value is deferred.
  EXPECT_FALSE(local->IsAddress || local->Defined || local->InData);

  // Defined is still false here, but the stored value is used all the same: 7+1 = 8.
  local->Value = 7;
  ASSERT_TRUE(Evaluate(s, ".A+1", value));
  EXPECT_EQ(value, 8);

  MacroRecord macro;
  macro.Name = "WAIT";
  macro.ExpansionCount = 3;
  // The running macro goes before LastLabel, which still points to LOOP. The prefix is the macro's
  // name with the expansion count in four digits.
  s.CurrentMacro = &macro;
  ASSERT_TRUE(Evaluate(s, ".A", value));
  EXPECT_NE(FindLabel(s, "WAIT0003.A"), nullptr);
  // The macro lives only as long as this test body, so the state must not keep pointing to it when
  // TearDown runs.
  s.CurrentMacro = nullptr;
}

TEST_F(EvaluateTest, LocalNameWithoutScopeIsError15) {
  std::uint16_t value = 9;
  // The call still succeeds, with value 0; only ErrorCode tells of the missing scope.
  EXPECT_TRUE(Evaluate(s, ".A", value));
  EXPECT_EQ(value, 0);
  EXPECT_EQ(s.ErrorCode, ErrNoLocalLabel);
}

TEST_F(EvaluateTest, DataSectionAcceptsNumbersOnly) {
  s.InDataSection = true;
  std::uint16_t value;
  EXPECT_TRUE(Evaluate(s, "10", value));
  EXPECT_EQ(value, 10);
  EXPECT_EQ(s.ErrorCode, 0);
  for (const char* text : {"*", "X", "NEW", ".A", "2*X"}) {
    // Cleared for each text, or the error of the one before would satisfy the check.
    s.ErrorCode = 0;
    EXPECT_TRUE(Evaluate(s, text, value)) << text;
    // A refused name counts as 0 and the rest is still worked out, so 2*X is 2*0.
    EXPECT_EQ(value, 0) << text;
    EXPECT_EQ(s.ErrorCode, ErrUnknownCommand) << text;
    EXPECT_FALSE(s.Deferred) << text;
  }
  // The name is refused before a record is made for it.
  EXPECT_EQ(FindLabel(s, "NEW"), nullptr);
}

TEST_F(EvaluateTest, NewNameWithoutRoomIsError19) {
  // X, Y and LOOP were added under the large budget; FULL is the first name that finds no room. It
  // counts as 0, so FULL+1 gives 1.
  varnel::SetHeapBudget(HeapReserve);
  std::uint16_t value = 3;
  EXPECT_TRUE(Evaluate(s, "FULL+1", value));
  EXPECT_EQ(value, 1);
  EXPECT_EQ(s.ErrorCode, ErrOverflow);
  EXPECT_EQ(FindLabel(s, "FULL"), nullptr);
  varnel::SetHeapBudget(VARNEL_HEAP_LARGE);
}

TEST_F(EvaluateTest, HandlesTheDeepestChainsOfAFullField) {
  std::string sum = "1";
  while (sum.size() + 2 <= MaxText) sum += "+1";
  // One digit and 127 pairs of two characters fill the field exactly: 1+2*127 = 255. The sum then
  // has 128 ones.
  ASSERT_EQ(sum.size(), MaxText);  // 127 operators
  std::uint16_t value;
  ASSERT_TRUE(Evaluate(s, sum, value));
  EXPECT_EQ(value, 128);

  std::string chain = "1";
  while (chain.size() + 2 <= MaxText) chain = "2-" + chain;
  ASSERT_TRUE(Evaluate(s, chain, value));  // 2-(2-(...(2-1))) alternates
  EXPECT_EQ(value, 1);

  // 254 complements, an even number, cancel each other and leave the 5.
  ASSERT_TRUE(Evaluate(s, std::string(MaxText - 1, '!') + "5", value));
  EXPECT_EQ(value, 5);
}

TEST_F(EvaluateTest, ReadsOnlyTheFirst255CharactersOfASum) {
  std::uint16_t value;
  const std::string cut = "1+" + std::string(MaxText - 2, '0');  // 255 characters
  // The 25 lies behind the limit; with it the sum would be 26 instead of 1+0.
  ASSERT_TRUE(Evaluate(s, cut + "25", value));
  EXPECT_EQ(value, 1);
  ASSERT_TRUE(Evaluate(s, std::string(MaxText, '0') + "7", value));
  EXPECT_EQ(value, 0);
  FixupRecord fixup;
  // The same limit holds for fixups: +X is cut off, or the value would be 0x11.
  ASSERT_TRUE(EvaluateDeferred(s, cut + "+X", fixup, value));
  EXPECT_EQ(value, 1);
}

TEST_F(EvaluateTest, ArbitraryBytesNeverCrashAndGiveOnlyKnownErrors) {
  // The fixed seed gives the same texts on each run, so a failure can be repeated.
  std::mt19937 random(1234);
  const std::string alphabet = "0123456789$!*+-/\\&|<=>.#()ABCXYZ\x8E";
  std::uint16_t value;
  for (int round = 0; round < 20000; ++round) {
    // Lengths run from 0 to 299, so some texts go past the 255 characters that are read.
    std::string text(random() % 300, ' ');
    for (char& ch : text) {
      // About a quarter of the characters are arbitrary bytes. The others come from the grammar's
      // own, so that many texts get beyond the first character.
      ch = random() % 4 == 0 ? static_cast<char>(random() % 256)
                             : alphabet[random() % alphabet.size()];
    }
    // Whatever the text, an error is one of the table's.
    s.ErrorCode = 0;
    Evaluate(s, text, value);
    ASSERT_GE(s.ErrorCode, ErrNone) << text;
    ASSERT_LT(s.ErrorCode, ErrorCodeCount) << text;
    s.ErrorCode = 0;
    FixupRecord fixup;
    EvaluateDeferred(s, text, fixup, value);
    ASSERT_GE(s.ErrorCode, ErrNone) << text;
    ASSERT_LT(s.ErrorCode, ErrorCodeCount) << text;
  }
}

class EvaluateDeferredTest : public EvaluateTest {
 protected:
  void SetUp() override {
    EvaluateTest::SetUp();
    // Differs from LocationCounter, which is 0x100, so a * taken from the wrong place would show.
    fixup.Address = 0x200;
  }
  FixupRecord fixup;
};

struct DeferredCase {
  const char* text;
  bool ok;
  std::uint16_t value;
  // True once an address or * takes part: LOOP+1 is relocatable, X+1 is not.
  bool relocatable;
  int error;
};

void PrintTo(const DeferredCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class EvaluateDeferredCases : public EvaluateDeferredTest,
                              public ::testing::WithParamInterface<DeferredCase> {};

TEST_P(EvaluateDeferredCases, ValueAndRelocation) {
  const DeferredCase& c = GetParam();
  // Taken before the call because an unknown name must not get a record here: UNKNOWN succeeds
  // with value 0 and the list keeps its length. X=1 does the same, being read as one unknown name.
  const std::size_t labels = s.LabelList.count();
  std::uint16_t value = 0xBEEF;
  EXPECT_EQ(EvaluateDeferred(s, c.text, fixup, value), c.ok);
  EXPECT_EQ(value, c.value);
  EXPECT_EQ(fixup.Relocatable, c.relocatable);
  EXPECT_EQ(s.ErrorCode, c.error);
  EXPECT_EQ(s.LabelList.count(), labels);
  EXPECT_FALSE(s.Deferred);
}

// Address 0x200; the comparison characters are ordinary ones here.
INSTANTIATE_TEST_SUITE_P(
    Grammar, EvaluateDeferredCases,
    ::testing::Values(
        DeferredCase{"*", true, 0x200, true, 0}, DeferredCase{"*=5", true, 0x200, true, 0},
        DeferredCase{"*+2", true, 0x202, true, 0}, DeferredCase{"5=5", false, 0, false, 0},
        DeferredCase{"5<3", false, 0, false, 0}, DeferredCase{"10-4-3", true, 9, false, 0},
        DeferredCase{"LOOP+1", true, 0x41, true, 0}, DeferredCase{"!LOOP", true, 0xFFBF, true, 0},
        DeferredCase{"X+1", true, 0x11, false, 0}, DeferredCase{"UNKNOWN", true, 0, false, 0},
        DeferredCase{"X=1", true, 0, false, 0}, DeferredCase{".A", false, 0, false, 0},
        DeferredCase{"7/0", true, 0, false, ErrEqualExpected},
        DeferredCase{"13480+4", true, 13484, false, 0},
        DeferredCase{"5-7", true, 65534, false, 0}));

TEST_F(EvaluateDeferredTest, IgnoresTheDataSection) {
  s.InDataSection = true;
  std::uint16_t value;
  ASSERT_TRUE(EvaluateDeferred(s, "LOOP+*", fixup, value));
  // The address 0x40 plus the fixup's 0x200; Evaluate would refuse both parts in the data section.
  EXPECT_EQ(value, 0x240);
  EXPECT_EQ(s.ErrorCode, 0);
}

}  // namespace

}  // namespace varnel::test
