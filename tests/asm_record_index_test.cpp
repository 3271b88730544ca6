/*
 * Checks two lookup tables over records the caller owns: Find must return the address of the first
 * record inserted under a key, a name in one table and a 16-bit target in the other, or null when
 * there is none.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "asm/record_index.h"

namespace {

struct Named {
  std::string Name;
};

struct Targeted {
  std::uint16_t Target = 0;
};

TEST(NameIndex, FindsEveryNameAcrossGrowth) {
  // A deque leaves its elements in place when it grows at the end; a vector would move them and
  // invalidate the pointers already in the index.
  std::deque<Named> records;
  NameIndex<Named> index;
  EXPECT_EQ(index.Find("A"), nullptr);
  for (int i = 0; i < 5000; ++i)
    index.Insert(&records.emplace_back(Named{"N" + std::to_string(i)}));
  for (int i = 0; i < 5000; ++i) {
    const Named* found = index.Find("N" + std::to_string(i));
    ASSERT_NE(found, nullptr) << i;
    EXPECT_EQ(found, &records[static_cast<std::size_t>(i)]);
  }
  EXPECT_EQ(index.Find("N5000"), nullptr);
  EXPECT_EQ(index.Find(""), nullptr);
}

TEST(NameIndex, KeepsTheFirstRecordOfAName) {
  Named first{"LOOP"}, second{"LOOP"}, prefix{"LOO"};
  NameIndex<Named> index;
  index.Insert(&first);
  index.Insert(&second);
  index.Insert(&prefix);
  EXPECT_EQ(index.Find("LOOP"), &first);
  EXPECT_EQ(index.Find("LOO"), &prefix);
  EXPECT_EQ(index.Find("LOOPS"), nullptr);
}

TEST(NameIndex, ClearForgetsEverything) {
  Named a{"A"}, b{"A"};
  NameIndex<Named> index;
  index.Insert(&a);
  index.Clear();
  EXPECT_EQ(index.Find("A"), nullptr);
  index.Insert(&b);
  EXPECT_EQ(index.Find("A"), &b);
}

TEST(TargetIndex, KeepsTheFirstRecordOfATarget) {
  Targeted low{0}, high{65535}, again{65535};
  TargetIndex<Targeted> index;
  // Target 0 must read as absent before low is inserted, so a zero key cannot double as the mark
  // of an empty slot.
  EXPECT_EQ(index.Find(0), nullptr);
  index.Insert(&low);
  index.Insert(&high);
  index.Insert(&again);
  EXPECT_EQ(index.Find(0), &low);
  EXPECT_EQ(index.Find(65535), &high);
  EXPECT_EQ(index.Find(1), nullptr);
  index.Clear();
  EXPECT_EQ(index.Find(0), nullptr);
}

}  // namespace
