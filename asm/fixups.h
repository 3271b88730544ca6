// After the last line: every label checked, data labels moved behind the code, deferred
// operands computed again.
#pragma once

#include <string>
#include <string_view>

#include "asm/progress.h"
#include "asm/state.h"

namespace varnel::assembler {

// The operand text without the operand-form marks # ( ) @ ~.
std::string EvaluationText(std::string_view text);

void ResolveFixups(AsmState& s, ProgressSink& progress);

}  // namespace varnel::assembler
