/*
 * Keeps the budget and the running total of charges as two plain counters.
 */
#include "platform/heap_budget.h"

#include <algorithm>

namespace varnel {

namespace {
std::size_t budget = VARNEL_HEAP_LARGE;
std::size_t charged = 0;
}  // namespace

void SetHeapBudget(std::size_t bytes) {
  budget = bytes;
}
std::size_t HeapBudget() {
  return budget;
}
std::size_t HeapFree() {
  // The total may exceed the budget, and an unsigned subtraction would then wrap.
  return charged >= budget ? 0 : budget - charged;
}
void HeapCharge(std::size_t bytes) {
  charged += bytes;
}
void HeapRelease(std::size_t bytes) {
  charged -= std::min(bytes, charged);
}

}  // namespace varnel
