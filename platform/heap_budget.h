// The program's memory budget: a byte count of its own, so that running out is deterministic.
#pragma once

#include <cstddef>

namespace varnel {

void SetHeapBudget(std::size_t bytes);
std::size_t HeapBudget();

// Bytes of the budget not charged yet.
std::size_t HeapFree();

// Charging more than is free leaves 0 free; releasing gives bytes back to the budget.
void HeapCharge(std::size_t bytes);
void HeapRelease(std::size_t bytes);

}  // namespace varnel
