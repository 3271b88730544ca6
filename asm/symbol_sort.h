// The symbol table's labels sorted on threads of their own, from the moment they are final,
// while the run writes the object file and patches the listing.
#pragma once

#include <array>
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
  // memory (SortLabelsPaidFor): each half of the list's walk on a thread of its own, or, where
  // none can be started, when the labels are taken. Without room nothing is begun, and the
  // table is sorted when it is written, as without the threads. The label list must not change
  // until take() or the end of the sort.
  explicit SymbolSort(AsmState& s);
  // Waits for the threads.
  ~SymbolSort();
  SymbolSort(const SymbolSort&) = delete;
  SymbolSort& operator=(const SymbolSort&) = delete;

  // The sorted labels, once the threads are done; nothing when no sort was begun. What a sort
  // threw (a host without memory) is thrown here. They and their memory's charge last as long
  // as this.
  std::optional<MergedLabels> take();

 private:
  // The sort of one half of the walk.
  struct Half {
    LabelRecordList* list = nullptr;
    WalkRange range;
    std::optional<SortedLabels> sorted;
    std::exception_ptr failure;
    std::thread thread;

    void sort();
  };

  std::optional<varnel::BudgetCharge> charge_;
  std::array<Half, 2> halves_;
};

// The labels that make the symbol table: labels, not EQU constants, and no local labels.
bool IsSymbolTableEntry(const LabelRecord& label);

}  // namespace varnel::assembler
