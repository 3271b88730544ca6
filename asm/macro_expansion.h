// The expansion side of the line reader: the lines of a macro body with their % sequences
// replaced, and the end of an expansion.
#pragma once

#include <cstddef>

#include "asm/state.h"

namespace varnel::assembler {

constexpr std::size_t ExpansionIndent = 30;  // blanks in front of every expanded line

// Called by ReadLine while CurrentMacro is set, with CurrentLine empty: puts the next expanded
// line (30 blanks, then the body line with its % sequences replaced) into CurrentLine; at the
// end of the body ends the expansion (the caller's macro becomes CurrentMacro again) and
// gives 30 blanks and CR LF. Expansions are bounded by the memory budget and the code image
// only: nested calls can expand a great many lines, and Escape stops such a run.
void ReadMacroLine(AsmState& s);

// The end of the innermost expansion: reading goes on in its caller's body, or in the file.
void EndExpansion(AsmState& s);

}  // namespace varnel::assembler
