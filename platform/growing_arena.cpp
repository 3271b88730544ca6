/*
 * Takes over when the newest chunk cannot hold a request: a new chunk comes from LargePageMemory,
 * and the request is placed at its start. What was left in the earlier chunk is not used again.
 */
#include "platform/growing_arena.h"

#include <algorithm>

#include "platform/large_pages.h"

namespace varnel {

namespace {

constexpr std::size_t FirstChunk = std::size_t{16} << 10;
constexpr std::size_t ChunkAlignment = alignof(std::max_align_t);

}  // namespace

void* GrowingArena::AllocateInNewChunk(std::size_t bytes, std::size_t alignment) {
  const std::size_t size = NextChunkSize(bytes, alignment);
  const std::size_t chunkAlignment = std::max(alignment, ChunkAlignment);
  chunks_.push_back({LargePageMemory()->allocate(size, chunkAlignment), size});
  used_ = bytes;
  return chunks_.back().Data;
}

std::size_t GrowingArena::NextChunkSize(std::size_t bytes, std::size_t alignment) const {
  std::size_t size = FirstChunk;
  if (!chunks_.empty()) {
    const std::size_t last = chunks_.back().Size;
    // Small requests give chunks of 16, 64 and 256 KiB, then 1, 4 and 8 MiB.
    size = last * (last < HugePageBytes ? 4 : 2);
  }
  return std::max(size, bytes + alignment);
}

void GrowingArena::Release() {
  for (const Chunk& chunk : chunks_) {
    LargePageMemory()->deallocate(chunk.Data, chunk.Size, ChunkAlignment);
  }
  chunks_.clear();
  used_ = 0;
}

}  // namespace varnel
