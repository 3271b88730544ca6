// The run's share of the heap budget: charges that keep the reserve, and the run's own limit.
#pragma once

#include <cstddef>
#include <optional>

#include "asm/state.h"
#include "platform/heap_budget.h"

namespace varnel::assembler {

// A record is added only while more than this many bytes of the heap budget stay free.
constexpr std::size_t HeapReserve = 8196;

// Charges bytes for a passing need, given back when the charge ends; nothing (and nothing
// charged) when fewer than HeapReserve + 1 bytes would stay free.
std::optional<varnel::BudgetCharge> ChargeForNow(std::size_t bytes);

// Charges bytes for buffers that only make the run faster: only while far more than the bytes
// (SpareRoom) stays free beside them, so that a run near its limit keeps the memory for its
// records; nothing (and nothing charged) otherwise.
constexpr std::size_t SpareRoom = std::size_t{4} << 20;
std::optional<varnel::BudgetCharge> ChargeToSpare(std::size_t bytes);

// The same for a need of the run's own, for which the streams' threads give their buffers back
// (ChargeToSpare) when the budget has no room left beside them.
std::optional<varnel::BudgetCharge> ChargeForNow(AsmState& s, std::size_t bytes);

// The second try of ChargeMemory, once the streams' threads have given their buffers back.
bool ChargeMemoryGivingSpareBack(AsmState& s, std::size_t bytes);

// Charges bytes that the run keeps until ReleaseAllMemory; false (nothing charged) when
// refused as ChargeForNow refuses, once the streams' threads have given their buffers back.
// Inline: every record is charged so.
inline bool ChargeMemory(AsmState& s, std::size_t bytes) {
  return s.KeptMemory.tryAdd(bytes, HeapReserve + 1) || ChargeMemoryGivingSpareBack(s, bytes);
}

// From now on the run may take at most bytes more of the heap budget: what the budget has free
// beyond them is held for the run. 0 lifts the limit.
void LimitMemory(AsmState& s, std::size_t bytes);

// Gives back everything the run has charged, and lifts its limit.
void ReleaseAllMemory(AsmState& s);

}  // namespace varnel::assembler
