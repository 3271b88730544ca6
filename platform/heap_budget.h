// The program's memory budget: a byte count of its own, so that running out is deterministic.
// Memory is charged to it through BudgetCharge, which gives its bytes back when it ends.
#pragma once

#include <cstddef>
#include <optional>

namespace varnel {

void SetHeapBudget(std::size_t bytes);
std::size_t HeapBudget();

// Bytes of the budget not charged yet.
std::size_t HeapFree();

// The budget and the bytes charged to it, for tryAdd only: it is inline, as a run charges every
// record it makes, and a call would cost more than the charge.
namespace heap_detail {
extern std::size_t budget;
extern std::size_t charged;
inline std::size_t FreeBytes() {
  return charged >= budget ? 0 : budget - charged;
}
}  // namespace heap_detail

// Bytes charged to the budget while the charge lives. Moving hands them over; a charge moved
// from holds nothing.
class BudgetCharge {
 public:
  BudgetCharge() = default;
  // Charges the bytes whatever is free: charging more than is free leaves 0 free.
  explicit BudgetCharge(std::size_t bytes);
  BudgetCharge(BudgetCharge&& other) noexcept;
  BudgetCharge& operator=(BudgetCharge&& other) noexcept;
  BudgetCharge(const BudgetCharge&) = delete;
  BudgetCharge& operator=(const BudgetCharge&) = delete;
  ~BudgetCharge();

  std::size_t bytes() const { return bytes_; }
  // Takes the other charge's bytes over into this one.
  void add(BudgetCharge&& other);
  // Charges bytes more to this charge while at least `reserve` bytes of the budget stay free
  // after it; false (and nothing charged) when fewer would.
  bool tryAdd(std::size_t bytes, std::size_t reserve = 0) {
    const std::size_t free = heap_detail::FreeBytes();
    if (free < reserve || free - reserve < bytes) return false;
    heap_detail::charged += bytes;
    bytes_ += bytes;
    return true;
  }
  // Gives the bytes back now.
  void reset();

 private:
  std::size_t bytes_ = 0;
};

// A charge of the bytes while at least `reserve` bytes of the budget stay free after it;
// nothing (and nothing charged) when fewer would.
std::optional<BudgetCharge> TryCharge(std::size_t bytes, std::size_t reserve = 0);

}  // namespace varnel
