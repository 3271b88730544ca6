// The tables of operations, conditions and flag words find each of their names at its index
// and nothing else: no other case, no prefix or longer word, nothing too long to be keyed.
#include <gtest/gtest.h>

#include <string_view>

#include "asm/instruction_names.h"
#include "asm/name_table.h"

using namespace varnel::assembler;

namespace varnel::test {

namespace {

template <std::size_t N>
void ExpectEveryNameAtItsIndex(const std::array<std::string_view, N>& names) {
  const NameTable table(names);
  for (std::size_t i = 0; i < N; ++i) EXPECT_EQ(table.indexOf(names[i]), static_cast<int>(i));
}

TEST(NameTable, FindsEveryNameAtItsIndex) {
  ExpectEveryNameAtItsIndex(OperationNames);
  ExpectEveryNameAtItsIndex(ConditionNames);
  ExpectEveryNameAtItsIndex(FlagNames);
}

TEST(NameTable, FindsNoOtherField) {
  constexpr NameTable operations(OperationNames);
  for (const std::string_view field :
       {"", "add", "AD", "ADDD", "ADD ", "RORCX", "ADDCADDC", "A", "BSWPBSWP"}) {
    EXPECT_EQ(operations.indexOf(field), -1) << field;
  }
  static_assert(operations.indexOf("SUBC") == 12);
}

}  // namespace

}  // namespace varnel::test
