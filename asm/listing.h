// The listing file: address and words beside each source line, then the symbol table.
#pragma once

#include <string_view>

#include "asm/progress.h"
#include "asm/state.h"

namespace varnel::assembler {

// Writes the listing lines of the current line (before its words are stored).
void ListCurrentLine(AsmState& s);
// Writes the listing line of a line without words, CurrentLine or another.
void ListLineWithoutWords(AsmState& s, std::string_view line);

// Patches the final values of the fixed-up words in, marks relocatable ones, and appends the
// separator and the symbol table.
void FinishListing(AsmState& s, ProgressSink& progress);

}  // namespace varnel::assembler
