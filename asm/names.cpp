/*
 * Classifies a field by exact comparison with fixed name lists, searched from front to back, so
 * the case of the letters matters.
 */
#include "asm/names.h"

#include <algorithm>

#include "asm/directives.h"
#include "asm/instruction_names.h"

namespace varnel::assembler {

namespace {

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& names, std::string_view field) {
  return std::find(names.begin(), names.end(), field) != names.end();
}

}  // namespace

CommandKind CommandKindOf(std::string_view field) {
  // Operations are tested first, so a name that were also a directive would count as an operation.
  if (Contains(OperationNames, field)) return CommandKind::Operation;
  if (IsDirectiveName(field) || field == CodeSectionName) return CommandKind::Directive;
  return CommandKind::None;
}

bool IsConditionName(std::string_view field) {
  return Contains(ConditionNames, field);
}

bool IsFlagName(std::string_view field) {
  return Contains(FlagNames, field);
}

}  // namespace varnel::assembler
