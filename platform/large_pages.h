// Memory for large, long-lived tables: blocks of 2 MiB and more come straight from the system,
// on transparent huge pages where it grants them, so that filling a table of a few hundred
// thousand records takes a few page faults instead of thousands. Smaller blocks come from the
// ordinary heap.
#pragma once

#include <memory_resource>

namespace varnel {

std::pmr::memory_resource* LargePageMemory();

}  // namespace varnel
