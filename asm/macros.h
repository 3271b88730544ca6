// Macros: definition (MACRO ... ENDM), the end of expansions (ENDM) and calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "asm/state.h"

namespace varnel::assembler {

constexpr std::size_t MaxBodyText = 9999;  // characters of a body

// MACRO name [condition] [flag]: collects the following lines up to the one whose first field
// is ENDM as the body. Refused (error 6) during an expansion; a body over MaxBodyText or
// beyond the heap budget is error 19.
void DefineMacro(AsmState& s);

// ENDM: during an expansion ends it and every expansion it was called from; else error 7.
void EndMacro(AsmState& s);

// True when the field names a macro; its expansion is then set up (if the call is accepted).
bool CallMacro(AsmState& s, std::string_view field);

}  // namespace varnel::assembler
