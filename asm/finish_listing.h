// The end of the listing, once the deferred words are fixed up: their cells patched, the
// symbol table appended.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "asm/progress.h"
#include "asm/state.h"
#include "asm/symbol_sort.h"
#include "platform/file_thread.h"
#include "platform/heap_budget.h"

namespace varnel::assembler {

// The patches of the listing on their way, and what pays for them.
struct ListingPatches {
  bool Attached = false;  // the listing's stream is open again
  std::optional<varnel::BudgetCharge> Charge;
  std::vector<std::unique_ptr<varnel::FileThread>> Threads;  // the patches' own, if any

  // Waits for the patches on their own threads; false when one could not be written.
  bool drain() const;
};

// Opens the listing again and patches the final values of the fixed-up words in, marking
// relocatable ones: on threads beside the run where it can.
ListingPatches PatchListing(AsmState& s, ProgressSink& progress);
// Appends the separator and the symbol table, from the sort begun when the labels were final,
// and closes the listing once the patches are written.
void FinishListing(AsmState& s, ListingPatches& patches, SymbolSort& sort);

}  // namespace varnel::assembler
