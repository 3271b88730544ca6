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
    auto* block = static_cast<unsigned char*>(memory->allocate(bytes, 64));
    EXPECT_TRUE(AlignedTo(block, bytes < hugePage ? 64 : hugePage)) << bytes;
    std::memset(block, 0xA5, bytes);  // every byte writable, and kept
    EXPECT_EQ(block[0], 0xA5) << bytes;
    EXPECT_EQ(block[bytes - 1], 0xA5) << bytes;
    memory->deallocate(block, bytes, 64);
  }
}

TEST(LargePages, ContainersKeepTheirValuesAsTheyGrowAndGiveTheirBlocksBack) {
  std::pmr::vector<std::uint64_t> values(varnel::LargePageMemory());
  // A million values: the vector moves from heap blocks onto huge pages on the way.
  for (std::uint64_t i = 0; i < 1'000'000; ++i) values.push_back(i);
  for (std::uint64_t i = 0; i < values.size(); i += 4099) ASSERT_EQ(values[i], i);
  EXPECT_EQ(values.back(), 999'999u);
  values.clear();
  values.shrink_to_fit();
  EXPECT_EQ(values.capacity(), 0u);
  values.assign(5, 7);  // usable again after its block went back
  EXPECT_EQ(values, (std::pmr::vector<std::uint64_t>(5, 7)));
}

}  // namespace

}  // namespace varnel::test
