/*
 * Checks an arena's blocks and its use behind a standard container. The first test fills every
 * block before it reads any back, so a later block that overlaps an earlier one shows up as a
 * changed fill byte. The second grows a pmr deque on the arena.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <deque>
#include <memory_resource>
#include <vector>

#include "platform/growing_arena.h"

namespace varnel::test {

namespace {

TEST(GrowingArena, BlocksAreAlignedDistinctAndLastUntilRelease) {
  varnel::GrowingArena arena;
  struct Block {
    unsigned char* data;
    std::size_t size;
  };
  std::vector<Block> blocks;
  // Sizes past a chunk's end and past the first chunk size, odd ones between.
  for (std::size_t bytes : {1, 7, 24, 5000, 20000, 3, 300000, 64, 1}) {
    for (std::size_t alignment : {std::size_t{1}, std::size_t{8}, std::size_t{16}}) {
      auto* data = static_cast<unsigned char*>(arena.allocate(bytes, alignment));
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(data) % alignment, 0u);
      // Nine sizes times three alignments make 27 blocks, so the index fits in a byte and marks
      // each block with a value of its own.
      std::memset(data, static_cast<int>(blocks.size()), bytes);
      blocks.push_back({data, bytes});
    }
  }
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    // Starts at 0, so even the 1-byte blocks are checked; larger ones are sampled every 97 bytes.
    for (std::size_t at = 0; at < blocks[i].size; at += 97) {
      ASSERT_EQ(blocks[i].data[at], static_cast<unsigned char>(i)) << "block " << i;
    }
  }
  arena.release();
  // After the release the arena hands out aligned, writable memory again.
  auto* again = static_cast<unsigned char*>(arena.allocate(16, 16));
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(again) % 16, 0u);
  std::memset(again, 0x5A, 16);
  EXPECT_EQ(again[15], 0x5A);
}

TEST(GrowingArena, HoldsAContainerOfAMillionRecords) {
  varnel::GrowingArena arena;
  std::pmr::deque<std::uint64_t> records(&arena);
  for (std::uint64_t i = 0; i < 1'000'000; ++i) records.push_back(i);
  EXPECT_EQ(records[777'777], 777'777u);
}

}  // namespace

}  // namespace varnel::test
