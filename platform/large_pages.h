// Memory for large, long-lived tables: blocks of 2 MiB and more come straight from the system,
// on transparent huge pages where it grants them, so that filling a table of a few hundred
// thousand records takes a few page faults instead of thousands. Smaller blocks come from the
// ordinary heap.
#pragma once

#include <cstddef>
#include <memory_resource>

namespace varnel {

constexpr std::size_t HugePageBytes = std::size_t{2} << 20;

std::pmr::memory_resource* LargePageMemory();

// The bytes to ask LargePageMemory for, for a block of `bytes` that is filled at once: from a
// quarter of a huge page on, whole huge pages, since a page fault for every 4 KiB of it takes
// longer than clearing the huge ones.
std::size_t FilledBlockBytes(std::size_t bytes);

}  // namespace varnel
