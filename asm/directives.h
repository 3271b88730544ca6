// Directives.
#pragma once

#include <string>

#include "asm/state.h"

// True when the upper-case field names a directive.
bool IsDirectiveName(std::string_view field);

// True when the field is a directive, which has been carried out.
bool DispatchDirective(AsmState& s, std::string_view field);

// The BW handler; inside the data section it reserves words of the data section.
void BlockWords(AsmState& s);
