#include "asm/memory.h"

namespace varnel::assembler {

std::optional<varnel::BudgetCharge> ChargeForNow(std::size_t bytes) {
  return varnel::TryCharge(bytes, HeapReserve + 1);
}

std::optional<varnel::BudgetCharge> ChargeToSpare(std::size_t bytes) {
  return varnel::TryCharge(bytes, HeapReserve + SpareRoom);
}

bool ChargeMemory(AsmState& s, std::size_t bytes) {
  return s.KeptMemory.tryAdd(bytes, HeapReserve + 1);
}

void LimitMemory(AsmState& s, std::size_t bytes) {
  s.MemoryBeyondLimit.reset();
  const std::size_t free = varnel::HeapFree();
  if (bytes != 0 && free > bytes) s.MemoryBeyondLimit = varnel::BudgetCharge(free - bytes);
}

void ReleaseAllMemory(AsmState& s) {
  s.KeptMemory.reset();
  s.MemoryBeyondLimit.reset();
}

}  // namespace varnel::assembler
