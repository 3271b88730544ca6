/*
 * Checks the assembler's label, fixup and macro records and the naming rules built on them. Each
 * test fills the lists of one assembler state, directly or through the defining calls, then looks
 * records up, walks or sorts them, or reads the error code left in the state. Lists are walked
 * newest first, while a lookup returns the oldest match. Record memory is charged to a heap budget
 * outside the state, so the lists are disposed after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "asm/errors.h"
#include "asm/lists.h"
#include "asm/memory.h"
#include "asm/state.h"
#include "platform/heap_budget.h"

using namespace varnel::assembler;

namespace varnel::test {

namespace {

class AsmLists : public ::testing::Test {
 protected:
  // Runs even after a failed ASSERT, so the charges of one test do not shrink the budget of the
  // next.
  void TearDown() override { DisposeLists(s); }
  std::vector<std::string> sortedNames() {
    std::vector<std::string> names;
    const SortedLabels sorted = SortLabels(s);
    for (std::size_t i = 0; i < sorted.size(); ++i) names.emplace_back(sorted[i].Name());
    return names;
  }
  AsmState s;
};

TEST_F(AsmLists, FindGivesTheOldestRecordOfAName) {
  // Both names are stored as the same 32 characters, which makes them duplicates. The lookup does
  // not cut its argument, so searching for all 40 characters finds nothing.
  LabelRecord* oldest = AddLabel(s, std::string(40, 'N'));
  LabelRecord* newer = AddLabel(s, std::string(32, 'N'));
  ASSERT_TRUE(oldest && newer);
  EXPECT_EQ(oldest->Name(), std::string(32, 'N'));
  EXPECT_EQ(FindLabel(s, std::string(32, 'N')), oldest);
  EXPECT_EQ(FindLabel(s, std::string(40, 'N')), nullptr);
  EXPECT_EQ(s.LabelList.head(), newer);
  EXPECT_EQ(s.LabelList.count(), 2u);
}

TEST_F(AsmLists, FixupsAreFoundByTargetAndWalkedNewestFirst) {
  AddFixup(s, 0, 1);
  FixupRecord* second = AddFixup(s, 4, 5);
  AddFixup(s, 4, 5);
  // Two fixups share target 5 and the older one is returned, although the walk meets the newer one
  // first.
  EXPECT_EQ(FindFixup(s, 5), second);
  EXPECT_EQ(FindFixup(s, 2), nullptr);
  std::vector<int> targets;
  for (const FixupRecord& f : s.FixupList) targets.push_back(f.Target);
  EXPECT_EQ(targets, (std::vector<int>{5, 5, 1}));
  SetFixupText(s, *second, std::string(300, 'T'));
  EXPECT_EQ(second->Text.size(), 255u);
}

TEST_F(AsmLists, SortIsByBytesShorterFirstAndStable) {
  EXPECT_TRUE(sortedNames().empty());
  for (const char* name : {"B", "A", "AB", "\x8E", "A"}) AddLabel(s, name);
  // The second "A" was added last, so it heads the list. Equal names keep the walk order, which
  // puts this record at index 0 of the sorted result.
  LabelRecord* newestA = s.LabelList.head();
  // "\x8E" sorts last because bytes compare as unsigned: 0x8E is 142, above 'B' at 66.
  EXPECT_EQ(sortedNames(), (std::vector<std::string>{"A", "A", "AB", "B", "\x8E"}));
  EXPECT_EQ(&SortLabels(s)[0], newestA);
  const auto startsWithA = [](const LabelRecord& label) { return label.Name().starts_with('A'); };
  EXPECT_EQ(SortLabels(s, startsWithA).size(), 3u);
}

TEST_F(AsmLists, SortMatchesAStableSortOfTheWalk) {
  // Few letters, so that long names share their first 8 bytes and names repeat.
  std::mt19937 random(7);
  for (int i = 0; i < 3000; ++i) {
    std::string name(1 + random() % 12, 'A');
    for (char& ch : name) ch = "AB\x8E"[random() % 3];
    AddLabel(s, name);
  }
  std::vector<const LabelRecord*> expected;
  for (const LabelRecord& label : s.LabelList) expected.push_back(&label);
  std::stable_sort(expected.begin(), expected.end(),
                   [](const auto* a, const auto* b) { return a->Name() < b->Name(); });
  // Through a second array, and in place where the budget has no room for one.
  for (const bool roomy : {true, false}) {
    LimitMemory(s, roomy ? 0 : HeapReserve + 1);
    const SortedLabels sorted = SortLabels(s);
    ASSERT_EQ(sorted.size(), expected.size());
    // Compares record addresses, not names, so two equal names in swapped order would fail.
    for (std::size_t i = 0; i < sorted.size(); ++i) EXPECT_EQ(&sorted[i], expected[i]) << i;
  }
}

TEST_F(AsmLists, AdditionsStopAtTheReserve) {
  const std::size_t saved = varnel::HeapBudget();
  // Budget minus free is what is already in use, so exactly HeapReserve + 200 bytes remain free
  // for the loop.
  varnel::SetHeapBudget(varnel::HeapBudget() - varnel::HeapFree() + HeapReserve + 200);
  int added = 0;
  while (AddLabel(s, "L" + std::to_string(added))) ++added;
  EXPECT_EQ(s.ErrorCode, ErrOverflow);
  EXPECT_GT(added, 0);
  EXPECT_GT(varnel::HeapFree(), HeapReserve);
  // This charge would leave exactly HeapReserve free. It is refused because the free amount must
  // stay above the reserve.
  EXPECT_FALSE(ChargeMemory(s, varnel::HeapFree() - HeapReserve));
  DisposeLists(s);
  varnel::SetHeapBudget(saved);
}

TEST_F(AsmLists, DisposeGivesTheBudgetBack) {
  const std::size_t before = varnel::HeapFree();
  for (int i = 0; i < 100; ++i) AddFixup(s, 0, static_cast<std::uint16_t>(i));
  EXPECT_LT(varnel::HeapFree(), before);
  DisposeLists(s);
  EXPECT_EQ(varnel::HeapFree(), before);
  EXPECT_TRUE(s.FixupList.empty());
}

TEST_F(AsmLists, QualifyLocals) {
  // A dot starts a local name unless a name character or digit precedes it: "MAIN.A" and "9.5"
  // stay as they are, while 0x8E does not count as part of a name.
  struct Case {
    const char* text;
    const char* qualified;
  } cases[] = {{"#.LOOP+1", "#MAIN.LOOP+1"}, {"(.A)", "(MAIN.A)"}, {"MAIN.A", "MAIN.A"},
               {".X+.Y", "MAIN.X+MAIN.Y"},   {"9.5", "9.5"},       {"\x8E.A", "\x8EMAIN.A"}};
  AddLabel(s, "MAIN");
  s.LastLabel = s.LabelList.head();
  for (const Case& c : cases) EXPECT_EQ(QualifyLocals(s, c.text), c.qualified) << c.text;
  s.LastLabel = nullptr;
  EXPECT_EQ(QualifyLocals(s, "#.LOOP"), "#.LOOP");
  EXPECT_EQ(QualifyLocals(s, std::string(300, '.')).size(), 255u);
}

TEST_F(AsmLists, LocalPrefixOfAnExpansionWinsOverTheLastLabel) {
  MacroRecord* wait = AddMacro(s, "WAIT");
  wait->ExpansionCount = 3;
  AddLabel(s, "MAIN");
  s.LastLabel = s.LabelList.head();
  s.CurrentMacro = wait;
  // The expansion count is padded to four digits, so 3 gives the prefix WAIT0003.
  EXPECT_EQ(QualifyName(s, ".LOOP"), "WAIT0003.LOOP");
  s.CurrentMacro = nullptr;
  EXPECT_EQ(QualifyName(s, ".LOOP"), "MAIN.LOOP");
}

TEST_F(AsmLists, DefineLabel) {
  EXPECT_FALSE(DefineLabel(s, "ADD"));
  EXPECT_FALSE(DefineLabel(s, ""));
  s.LocationCounter = 7;
  // True means the field was taken as a label, not that it was defined; failure shows only in
  // ErrorCode, which the test must clear itself.
  EXPECT_TRUE(DefineLabel(s, ".EARLY:"));
  EXPECT_EQ(s.ErrorCode, ErrNoLocalLabel);
  s.ErrorCode = 0;
  EXPECT_TRUE(DefineLabel(s, "MAIN:"));
  EXPECT_TRUE(DefineLabel(s, ".LOOP:"));
  const LabelRecord* local = FindLabel(s, "MAIN.LOOP");
  ASSERT_NE(local, nullptr);
  EXPECT_TRUE(local->Defined && local->IsAddress && !local->InData);
  EXPECT_EQ(local->Value, 7);
  // A local label leaves LastLabel alone, so later locals still belong to MAIN.
  EXPECT_EQ(s.LastLabel, FindLabel(s, "MAIN"));
  EXPECT_EQ(s.ErrorCode, 0);
  EXPECT_TRUE(DefineLabel(s, "MAIN:"));
  EXPECT_EQ(s.ErrorCode, ErrDuplicateLabel);
}

TEST_F(AsmLists, DataLabelsHoldDataOffsetsAndKeepTheScope) {
  DefineLabel(s, "CODE1:");
  s.InDataSection = true;
  s.DataCounter = 2;
  DefineLabel(s, "BUF:");
  const LabelRecord* buf = FindLabel(s, "BUF");
  EXPECT_TRUE(buf->InData);
  EXPECT_EQ(buf->Value, 2);
  // BUF is not local, yet a data label does not open a new scope for locals.
  EXPECT_EQ(s.LastLabel, FindLabel(s, "CODE1"));
}

TEST_F(AsmLists, ReferencedNameIsDefinedLaterOnce) {
  LabelRecord* ref = AddLabel(s, "FWD");
  ref->IsAddress = true;
  s.LocationCounter = 9;
  DefineLabel(s, "FWD:");
  // The record made by the earlier reference is filled in, so pointers to it stay valid and no
  // duplicate appears.
  EXPECT_EQ(s.LabelList.count(), 1u);
  EXPECT_TRUE(ref->Defined);
  EXPECT_EQ(ref->Value, 9);
}

TEST_F(AsmLists, DefineConstant) {
  LabelRecord* size = DefineConstant(s, LabelName("SIZE"));
  ASSERT_NE(size, nullptr);
  EXPECT_TRUE(size->Defined && !size->IsAddress);
  EXPECT_EQ(DefineConstant(s, LabelName("SIZE")), nullptr);
  EXPECT_EQ(s.ErrorCode, ErrDuplicateLabel);
  s.ErrorCode = 0;
  DefineLabel(s, "L:");
  // Labels and constants share one set of names, so a constant cannot reuse a label's name.
  EXPECT_EQ(DefineConstant(s, LabelName("L")), nullptr);
  EXPECT_EQ(s.ErrorCode, ErrDuplicateLabel);
}

TEST_F(AsmLists, MoreThan65535NamesAreCounted) {
  for (int i = 0; i < 70000; ++i) AddLabel(s, "N" + std::to_string(i));
  // A 16-bit count would wrap to 4464 here (70000 - 65536).
  EXPECT_EQ(s.LabelList.count(), 70000u);
  EXPECT_EQ(FindLabel(s, "N69999"), s.LabelList.head());
}

}  // namespace

}  // namespace varnel::test
