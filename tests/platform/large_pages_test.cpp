#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory_resource>
#include <vector>

#include "platform/large_pages.h"

namespace varnel::test {

namespace {

bool AlignedTo(const void* block, std::size_t alignment) {
  return reinterpret_cast<std::uintptr_t>(block) % alignment == 0;
}

TEST(LargePages, BlocksOfEverySizeAreUsableAndAligned) {
  std::pmr::memory_resource* memory = varnel::LargePageMemory();
  constexpr std::size_t hugePage = varnel::HugePageBytes;
  for (std::size_t bytes : {std::size_t{24}, hugePage - 1, hugePage, 3 * hugePage + 5}) {
    void* block = memory->allocate(bytes, 64);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(AlignedTo(block, bytes < hugePage ? 64 : hugePage)) << bytes;
    std::memset(block, 0xA5, bytes);  // every byte writable
    memory->deallocate(block, bytes, 64);
  }
}

TEST(LargePages, ContainersGrowAndShrinkOnIt) {
  std::pmr::vector<std::uint64_t> values(varnel::LargePageMemory());
  for (std::uint64_t i = 0; i < 1'000'000; ++i) values.push_back(i);
  EXPECT_EQ(values[999'999], 999'999u);
  values.clear();
  values.shrink_to_fit();
  EXPECT_TRUE(values.empty());
}

}  // namespace

}  // namespace varnel::test
