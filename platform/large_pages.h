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

}  // namespace varnel
