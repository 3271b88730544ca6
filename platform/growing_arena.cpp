#include "platform/growing_arena.h"

#include <algorithm>

#include "platform/large_pages.h"

namespace varnel {

namespace {

constexpr std::size_t FirstChunk = std::size_t{16} << 10;
// The last chunk that grows fourfold; the next is a huge page, not a megabyte of small ones,
// each of which would cost a page fault of its own.
constexpr std::size_t LastSmallChunk = std::size_t{256} << 10;
constexpr std::size_t ChunkAlignment = alignof(std::max_align_t);

}  // namespace

void* GrowingArena::allocateInNewChunk(std::size_t bytes, std::size_t alignment) {
  const std::size_t size = nextChunkSize(bytes, alignment);
  const std::size_t chunkAlignment = std::max(alignment, ChunkAlignment);
  chunks_.push_back({LargePageMemory()->allocate(size, chunkAlignment), size});
  used_ = bytes;
  return chunks_.back().data;
}

std::size_t GrowingArena::nextChunkSize(std::size_t bytes, std::size_t alignment) const {
  std::size_t size = FirstChunk;
  if (!chunks_.empty()) {
    const std::size_t last = chunks_.back().size;
    size = last < LastSmallChunk ? last * 4 : std::max(HugePageBytes, last * 2);
  }
  return std::max(size, bytes + alignment);
}

void GrowingArena::release() {
  for (const Chunk& chunk : chunks_) {
    LargePageMemory()->deallocate(chunk.data, chunk.size, ChunkAlignment);
  }
  chunks_.clear();
  used_ = 0;
}

}  // namespace varnel
