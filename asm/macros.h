// Macro calls and the expansion side of the line reader.
#pragma once

#include <string>

#include "asm/state.h"

// True when the field names a macro; its expansion is then set up (if the call is accepted).
bool CallMacro(AsmState& s, const std::string& field);

// Called by ReadLine while CurrentMacro is set, with CurrentLine empty: puts the next expanded
// line (30 blanks, then the body line with its % sequences replaced) into CurrentLine; at the
// end of the body ends the expansion (the caller's macro becomes CurrentMacro again) and
// gives 30 blanks and CR LF.
void ReadMacroLine(AsmState& s);
