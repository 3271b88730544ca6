// A monotonic arena whose chunks grow fourfold from 16 KiB up to 256 KiB, then to the huge-page
// size and twofold after it: a small list stays in a few small chunks, a large one soon lands on
// huge pages.
// Deallocation does nothing; Release gives every chunk back at once.
#pragma once

#include <cstddef>
#include <memory_resource>
#include <vector>

namespace varnel {

class GrowingArena final : public std::pmr::memory_resource {
 public:
  GrowingArena() = default;
  GrowingArena(const GrowingArena&) = delete;
  GrowingArena& operator=(const GrowingArena&) = delete;
  ~GrowingArena() override { release(); }

  // The same as allocate, without the virtual call.
  void* allocate(std::size_t bytes, std::size_t alignment) {
    if (!chunks_.empty()) {
      const Chunk& newest = chunks_.back();
      const std::size_t at = (used_ + alignment - 1) / alignment * alignment;
      if (at <= newest.size && bytes <= newest.size - at) {
        used_ = at + bytes;
        return static_cast<char*>(newest.data) + at;
      }
    }
    return allocateInNewChunk(bytes, alignment);
  }

  void release();

 private:
  struct Chunk {
    void* data = nullptr;
    std::size_t size = 0;
  };

  void* do_allocate(std::size_t bytes, std::size_t alignment) override {
    return allocate(bytes, alignment);
  }
  void* allocateInNewChunk(std::size_t bytes, std::size_t alignment);
  void do_deallocate(void*, std::size_t, std::size_t) override {}
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
    return this == &other;
  }
  std::size_t nextChunkSize(std::size_t bytes, std::size_t alignment) const;

  std::vector<Chunk> chunks_;
  std::size_t used_ = 0;  // bytes taken from the newest chunk
};

}  // namespace varnel
