/*
 * Serves blocks under 2 MiB from operator new and larger ones from mmap, in whole huge pages.
 * Nothing records which way a block came: deallocation decides again from the byte count, so it
 * must be given the size that was allocated.
 */
#include "platform/large_pages.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace varnel {

namespace {

std::size_t RoundUp(std::size_t bytes) {
  return (bytes + HugePageBytes - 1) & ~(HugePageBytes - 1);
}

// Maps size bytes (a multiple of HugePageBytes) at a HugePageBytes boundary, so that the whole
// block can be backed by huge pages.
void* MapAligned(std::size_t size) {
  // The extra huge page leaves room for an aligned start. With 4 MiB asked and raw at 5 MiB, the
  // mapping runs to 11 MiB: 1 MiB is cut in front and 1 MiB behind, leaving 6 to 10 MiB.
  void* raw = ::mmap(nullptr, size + HugePageBytes, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t aligned = (start + HugePageBytes - 1) & ~(HugePageBytes - 1);
  if (aligned > start) ::munmap(raw, aligned - start);
  const std::size_t tail = HugePageBytes - (aligned - start);
  if (tail > 0) ::munmap(reinterpret_cast<void*>(aligned + size), tail);
  void* block = reinterpret_cast<void*>(aligned);
  ::madvise(block, size, MADV_HUGEPAGE);  // a hint: without huge pages the block still works
  return block;
}

class LargePageResource final : public std::pmr::memory_resource {
  void* do_allocate(std::size_t bytes, std::size_t alignment) override {
    if (bytes < HugePageBytes) return ::operator new (bytes, std::align_val_t{alignment});
    return MapAligned(RoundUp(bytes));
  }
  void do_deallocate(void* block, std::size_t bytes, std::size_t alignment) override {
    if (bytes < HugePageBytes) {
      ::operator delete (block, std::align_val_t{alignment});
    } else {
      ::munmap(block, RoundUp(bytes));
    }
  }
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
    return this == &other;
  }
};

}  // namespace

std::pmr::memory_resource* LargePageMemory() {
  static LargePageResource resource;
  return &resource;
}

std::size_t FilledBlockBytes(std::size_t bytes) {
  // 600 KiB becomes 2 MiB and so reaches the mmap path; 400 KiB stays as it is.
  return bytes < HugePageBytes / 4 ? bytes : RoundUp(bytes);
}

}  // namespace varnel
