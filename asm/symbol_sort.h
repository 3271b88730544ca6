// The symbol table's labels sorted on threads of their own from the end of the lines on, while
// the run closes its streams, fixes its deferred words up, writes the object file and patches
// the listing.
#pragma once

#include <array>
#include <exception>
#include <latch>
#include <optional>
#include <thread>

#include "asm/lists.h"
#include "asm/state.h"
#include "platform/heap_budget.h"

namespace varnel::assembler {

class SymbolSort {
 public:
  // Begins the sort of the symbol table's labels of a large list where the budget has room to
  // spare for its memory (SortByKeyPaidFor): each half of the list's walk on a thread of its
  // own, or, where none can be started, in walked(). Otherwise nothing is begun, and the table
  // is sorted when it is written, as without the threads.
  explicit SymbolSort(AsmState& s);
  // Waits for the threads.
  ~SymbolSort();
  SymbolSort(const SymbolSort&) = delete;
  SymbolSort& operator=(const SymbolSort&) = delete;

  // Waits until the list is walked: until then it must not change, from then on it may.
  void walked();
  // The sorted labels, once the threads are done; nothing when no sort was begun. What a sort
  // threw (a host without memory) is thrown here. They and their memory's charge last as long
  // as this.
  std::optional<MergedLabels> take();

 private:
  struct Half {
    WalkRange Range;
    std::optional<SortedLabels> Sorted;
    bool EqualKeys = false;  // left for SortEqualKeys, which reads the list
    bool Begun = false;
    std::exception_ptr Failure;
    std::thread Thread;
  };

  void sort(Half& half);

  LabelRecordList* list_;
  std::optional<varnel::BudgetCharge> charge_;
  std::array<Half, 2> halves_;
  std::latch walks_{2};  // the halves still to be walked
};

// The labels that make the symbol table: labels, not EQU constants, and no local labels.
bool IsSymbolTableEntry(const LabelRecord& label);

}  // namespace varnel::assembler
