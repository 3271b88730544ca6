#include "asm/memory.h"

#include <algorithm>

#include "platform/heap_budget.h"

namespace varnel::assembler {

std::size_t FreeMemory(const AsmState& s) {
  const std::size_t free = varnel::HeapFree();
  if (s.MemoryLimit == 0) return free;
  return std::min(free, s.MemoryLimit - std::min(s.MemoryLimit, s.ChargedBytes));
}

bool ChargeMemory(AsmState& s, std::size_t bytes) {
  const std::size_t free = FreeMemory(s);
  if (free <= HeapReserve || free - HeapReserve <= bytes) return false;
  varnel::HeapCharge(bytes);
  s.ChargedBytes += bytes;
  return true;
}

void ReleaseMemory(AsmState& s, std::size_t bytes) {
  bytes = std::min(bytes, s.ChargedBytes);
  varnel::HeapRelease(bytes);
  s.ChargedBytes -= bytes;
}

void ReleaseAllMemory(AsmState& s) {
  varnel::HeapRelease(s.ChargedBytes);
  s.ChargedBytes = 0;
}

}  // namespace varnel::assembler
