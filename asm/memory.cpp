#include "asm/memory.h"

#include <utility>

namespace varnel::assembler {

std::optional<varnel::BudgetCharge> ChargeForNow(std::size_t bytes) {
  return varnel::TryCharge(bytes, HeapReserve + 1);
}

std::optional<varnel::BudgetCharge> ChargeToSpare(std::size_t bytes) {
  return varnel::TryCharge(bytes, HeapReserve + SpareRoom);
}

bool ChargeMemory(AsmState& s, std::size_t bytes) {
  std::optional<varnel::BudgetCharge> charge = ChargeForNow(bytes);
  if (!charge) return false;
  s.KeptMemory.add(std::move(*charge));
  return true;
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
