// Conditional assembly: IF, ELSE and ENDIF.
#pragma once

#include "asm/state.h"

namespace varnel::assembler {

// IF condition: a condition of 0 drops the lines up to the matching ELSE or ENDIF.
void IfDirective(AsmState& s);

// ELSE reached by assembling: drops the lines up to the matching ENDIF.
void ElseDirective(AsmState& s);

void EndifDirective(AsmState& s);

}  // namespace varnel::assembler
