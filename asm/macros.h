// Macros: definition (MACRO ... ENDM), calls and the expansion side of the line reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "asm/state.h"

namespace varnel::assembler {

constexpr std::size_t ExpansionIndent = 30;  // blanks in front of every expanded line
constexpr std::size_t MaxBodyText = 9999;    // characters of a body

// MACRO name [condition] [flag]: collects the following lines up to the one whose first field
// is ENDM as the body. Refused (error 6) during an expansion; a body over MaxBodyText or
// beyond the heap budget is error 19.
void DefineMacro(AsmState& s);

// ENDM: during an expansion ends it and every expansion it was called from; else error 7.
void EndMacro(AsmState& s);

// True when the field names a macro; its expansion is then set up (if the call is accepted).
bool CallMacro(AsmState& s, std::string_view field);

// Called by ReadLine while CurrentMacro is set, with CurrentLine empty: puts the next expanded
// line (30 blanks, then the body line with its % sequences replaced) into CurrentLine; at the
// end of the body ends the expansion (the caller's macro becomes CurrentMacro again) and
// gives 30 blanks and CR LF. Expansions are bounded by the memory budget and the code image
// only: nested calls can expand a great many lines, and Escape stops such a run.
void ReadMacroLine(AsmState& s);

}  // namespace varnel::assembler
