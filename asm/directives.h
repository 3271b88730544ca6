// Directives.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "asm/state.h"

namespace varnel::assembler {

// Ends the data section; the line loop reads it there (it is no directive elsewhere).
constexpr std::string_view CodeSectionName = "CODE";

// The directives' names, CODE last.
std::vector<std::string_view> DirectiveNames();

// True when the upper-case field names a directive.
bool IsDirectiveName(std::string_view field);

// True when the field is a directive, which has been carried out.
bool DispatchDirective(AsmState& s, std::string_view field);

// The BW handler; inside the data section it reserves words of the data section.
void BlockWords(AsmState& s);

}  // namespace varnel::assembler
