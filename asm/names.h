// The names the assembler knows, for tools that show its source text: what a field (upper
// case, as the field splitter gives it) names where a line's command stands and after an
// operation.
#pragma once

#include <string_view>

namespace varnel::assembler {

enum class CommandKind { None, Operation, Directive };

// An operation, a directive (CODE included, which ends the data section) or neither (a macro
// call or an unknown command).
CommandKind CommandKindOf(std::string_view field);
bool IsConditionName(std::string_view field);
bool IsFlagName(std::string_view field);

}  // namespace varnel::assembler
