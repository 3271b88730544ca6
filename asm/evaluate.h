// Expressions: Evaluate while lines are read, EvaluateDeferred in the fixup pass.
#pragma once

#include <cstdint>
#include <string_view>

#include "asm/records.h"
#include "asm/state.h"

namespace varnel::assembler {

// value is 0 before anything else; success means the text has the grammar's form (some
// faults set ErrorCode and still succeed). Sets Deferred when the value must be recomputed.
bool Evaluate(AsmState& s, std::string_view text, std::uint16_t& value);

// Without comparisons; "*" is fixup.Address; sets fixup.Relocatable for an address.
bool EvaluateDeferred(AsmState& s, std::string_view text, FixupRecord& fixup, std::uint16_t& value);

}  // namespace varnel::assembler
