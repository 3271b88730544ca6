#include "asm/memory.h"

namespace varnel::assembler {

namespace {

// The buffers of the streams' threads only make the run faster: the run's records come first.
// True when there were any to give back.
bool GiveSpareBack(AsmState& s) {
  const bool held = s.SourceStream.hasThread() || s.ListStream.hasThread();
  s.SourceStream.stopThread();
  s.SourceLines.stop();
  s.ListStream.stopThread();
  return held;
}

}  // namespace

std::optional<varnel::BudgetCharge> ChargeForNow(std::size_t bytes) {
  return varnel::TryCharge(bytes, HeapReserve + 1);
}

std::optional<varnel::BudgetCharge> ChargeToSpare(std::size_t bytes) {
  return varnel::TryCharge(bytes, HeapReserve + SpareRoom);
}

std::optional<varnel::BudgetCharge> ChargeForNow(AsmState& s, std::size_t bytes) {
  std::optional<varnel::BudgetCharge> charge = ChargeForNow(bytes);
  if (!charge && GiveSpareBack(s)) charge = ChargeForNow(bytes);
  return charge;
}

bool ChargeMemoryGivingSpareBack(AsmState& s, std::size_t bytes) {
  return GiveSpareBack(s) && s.KeptMemory.tryAdd(bytes, HeapReserve + 1);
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
