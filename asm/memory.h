// The run's share of the heap budget: what it may still take, charges and their return.
#pragma once

#include <cstddef>

#include "asm/state.h"

namespace varnel::assembler {

// A record is added only while more than this many bytes of the heap budget stay free.
constexpr std::size_t HeapReserve = 8196;

// Charges bytes to the heap budget for this run; refused (false, nothing charged) when fewer
// than HeapReserve + 1 bytes would stay free. The run gives everything back at its end.
bool ChargeMemory(AsmState& s, std::size_t bytes);

// Bytes the run may still charge: what the heap budget has free, within the run's own limit.
std::size_t FreeMemory(const AsmState& s);

// Gives back bytes charged for a passing need.
void ReleaseMemory(AsmState& s, std::size_t bytes);

// Gives back everything the run has charged.
void ReleaseAllMemory(AsmState& s);

}  // namespace varnel::assembler
