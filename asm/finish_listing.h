// The end of the listing, once the deferred words are fixed up: their cells patched, the
// symbol table appended.
#pragma once

#include "asm/progress.h"
#include "asm/state.h"
#include "asm/symbol_sort.h"

namespace varnel::assembler {

// Patches the final values of the fixed-up words in, marks relocatable ones, and appends the
// separator and the symbol table, from the sort begun when the labels were final.
void FinishListing(AsmState& s, ProgressSink& progress, SymbolSort& sort);

}  // namespace varnel::assembler
