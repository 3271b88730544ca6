/*
 * Two plain counters carry the whole budget: each charge raises the charged count, and its reset
 * or destructor lowers it again. Nothing locks them, so charges must not change on two threads at
 * once.
 */
#include "platform/heap_budget.h"

#include <algorithm>
#include <utility>

namespace varnel {

namespace heap_detail {
std::size_t budget = VARNEL_HEAP_LARGE;
std::size_t charged = 0;
}  // namespace heap_detail

using heap_detail::budget;
using heap_detail::charged;

void SetHeapBudget(std::size_t bytes) {
  budget = bytes;
}
std::size_t HeapBudget() {
  return budget;
}
std::size_t HeapFree() {
  return heap_detail::FreeBytes();
}

BudgetCharge::BudgetCharge(std::size_t bytes) : bytes_(bytes) {
  charged += bytes;
}

BudgetCharge::BudgetCharge(BudgetCharge&& other) noexcept
    : bytes_(std::exchange(other.bytes_, 0)) {}

BudgetCharge& BudgetCharge::operator=(BudgetCharge&& other) noexcept {
  if (this != &other) {
    // The old bytes go back first; overwriting bytes_ would leave them charged for good.
    reset();
    bytes_ = std::exchange(other.bytes_, 0);
  }
  return *this;
}

BudgetCharge::~BudgetCharge() {
  reset();
}

void BudgetCharge::add(BudgetCharge&& other) {
  bytes_ += std::exchange(other.bytes_, 0);
}

void BudgetCharge::reset() {
  // Clamped so that the unsigned count stops at 0 instead of wrapping.
  charged -= std::min(bytes_, charged);
  bytes_ = 0;
}

std::optional<BudgetCharge> TryCharge(std::size_t bytes, std::size_t reserve) {
  BudgetCharge charge;
  if (!charge.tryAdd(bytes, reserve)) return std::nullopt;
  return charge;
}

}  // namespace varnel
