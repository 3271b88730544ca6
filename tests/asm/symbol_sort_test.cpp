#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "asm/lists.h"
#include "asm/memory.h"
#include "asm/state.h"
#include "asm/symbol_sort.h"

using namespace varnel::assembler;

namespace varnel::test {

namespace {

class SymbolSortTest : public ::testing::Test {
 protected:
  void TearDown() override { DisposeLists(s); }
  // Labels with few letters, so that keys and whole names repeat, and among them constants,
  // local labels and labels of the data section.
  void addLabels(int count) {
    std::mt19937 random(11);
    for (int i = 0; i < count; ++i) {
      std::string name(1 + random() % 12, 'A');
      for (char& ch : name) ch = "AB\x8E"[random() % 3];
      if (i % 7 == 0) name += ".L";
      LabelRecord* label = AddLabel(s, name);
      ASSERT_TRUE(label);
      label->IsAddress = i % 5 != 0;
      label->InData = i % 11 == 0;
      label->Value = static_cast<std::uint16_t>(i);
    }
  }
  AsmState s;
};

TEST_F(SymbolSortTest, GivesTheOrderOfAStableSortOfTheWalkAndTheValuesTheRecordsHoldAtTheEnd) {
  addLabels(9000);
  std::vector<const LabelRecord*> expected;
  for (const LabelRecord& label : s.LabelList) {
    if (IsSymbolTableEntry(label)) expected.push_back(&label);
  }
  std::stable_sort(expected.begin(), expected.end(),
                   [](const auto* a, const auto* b) { return a->Name() < b->Name(); });
  SymbolSort sort(s);
  sort.walked();
  // What the fixup pass may do once the list is walked: move the data labels, add a label.
  for (LabelRecord& label : s.LabelList) {
    if (label.InData) label.Value = static_cast<std::uint16_t>(label.Value + 0x4000);
  }
  AddLabel(s, "A")->IsAddress = true;
  std::optional<MergedLabels> sorted = sort.take();
  ASSERT_TRUE(sorted);
  ASSERT_EQ(sorted->size(), expected.size());
  for (const LabelRecord* label : expected) {
    const SortedLabel* entry = sorted->next();
    ASSERT_TRUE(entry);
    EXPECT_EQ(&sorted->recordOf(*entry), label);
    EXPECT_EQ(sorted->value(*entry), label->Value);
  }
  EXPECT_EQ(sorted->next(), nullptr);
}

TEST_F(SymbolSortTest, BeginsNothingForAFewLabelsOrWithoutRoomToSpare) {
  addLabels(100);
  EXPECT_FALSE(SymbolSort(s).take());
  addLabels(9000);
  LimitMemory(s, SpareRoom);
  EXPECT_FALSE(SymbolSort(s).take());
  LimitMemory(s, 0);
  EXPECT_TRUE(SymbolSort(s).take());
}

}  // namespace

}  // namespace varnel::test
