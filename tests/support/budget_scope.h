// Leaves a test a given number of free budget bytes and puts the old budget back afterwards.
#pragma once

#include <cstddef>

#include "platform/heap_budget.h"

namespace varnel::test {

class BudgetScope {
 public:
  explicit BudgetScope(std::size_t freeBytes) : saved_(HeapBudget()) {
    SetHeapBudget(HeapBudget() - HeapFree() + freeBytes);
  }
  ~BudgetScope() { SetHeapBudget(saved_); }
  BudgetScope(const BudgetScope&) = delete;
  BudgetScope& operator=(const BudgetScope&) = delete;

 private:
  std::size_t saved_;
};

}  // namespace varnel::test
