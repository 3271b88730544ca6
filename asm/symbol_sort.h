// The symbol table's labels sorted on a thread of their own, from the moment they are final,
// while the run writes the object file and patches the listing.
#pragma once

#include <exception>
#include <optional>
#include <thread>

#include "asm/lists.h"
#include "asm/state.h"
#include "platform/heap_budget.h"

namespace varnel::assembler {

class SymbolSort {
 public:
  // Begins the sort of the symbol table's labels where the budget has room to spare for its
  // memory (SortLabelsPaidFor) and a thread can be started; else nothing is begun, and the
  // table is sorted when it is written, as without the thread. The label list must not change
  // until take() or the end of the sort.
  explicit SymbolSort(AsmState& s);
  // Waits for the thread.
  ~SymbolSort();
  SymbolSort(const SymbolSort&) = delete;
  SymbolSort& operator=(const SymbolSort&) = delete;

  // The sorted labels, once the thread is done; nothing when no sort was begun. What the sort
  // threw (a host without memory) is thrown here. Its memory stays charged as long as this.
  std::optional<SortedLabels> take();

 private:
  std::optional<varnel::BudgetCharge> charge_;
  std::optional<SortedLabels> sorted_;
  std::exception_ptr failure_;
  std::thread thread_;
};

// The labels that make the symbol table: labels, not EQU constants, and no local labels.
bool IsSymbolTableEntry(const LabelRecord& label);

}  // namespace varnel::assembler
