// After the last line: every label checked, data labels moved behind the code, deferred
// operands computed again.
#pragma once

#include <array>
#include <string_view>

#include "asm/progress.h"
#include "asm/state.h"
#include "asm/text.h"

namespace varnel::assembler {

// The operand text (a fixup's: at most MaxText characters) without the operand-form marks
// # ( ) @ ~, written into the buffer.
using EvaluationBuffer = std::array<char, MaxText>;
std::string_view EvaluationText(std::string_view text, EvaluationBuffer& buffer);

void ResolveFixups(AsmState& s, ProgressSink& progress);

}  // namespace varnel::assembler
