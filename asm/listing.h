// The listing file: address and words beside each source line, then the symbol table.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "asm/progress.h"
#include "asm/state.h"
#include "asm/symbol_sort.h"

namespace varnel::assembler {

// Writes the listing lines of the current line (before its words are stored), unless it is
// blank or emptied to keep it unlisted.
void ListCurrentLine(AsmState& s);
// Writes the listing lines of lines without words, one after another in `bytes`, lengths[i]
// long; blank ones are not listed.
void ListLinesWithoutWords(AsmState& s, std::string_view bytes,
                           std::span<const std::uint8_t> lengths);

// Patches the final values of the fixed-up words in, marks relocatable ones, and appends the
// separator and the symbol table, from the sort begun when the labels were final.
void FinishListing(AsmState& s, ProgressSink& progress, SymbolSort& sort);

}  // namespace varnel::assembler
