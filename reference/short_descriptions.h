// The short descriptions of the assembler's operations, conditions, flag selectors and
// directives: one table in docs/, read by the help window, the language server and the manual.
#pragma once

#include <string_view>
#include <vector>

namespace varnel::reference {

enum class NameKind { Operation, Condition, Flag, Directive };

struct ShortEntry {
  std::string_view name;  // upper case, as the field splitter gives it
  NameKind kind;
  std::string_view topic;  // anchor of the reference's section on the name
  std::string_view text;   // German, UTF-8
};

// The description of a name given in upper case; empty when the name is unknown.
std::string_view ShortDescription(std::string_view name);

// The entry of a name given in upper case, or nullptr.
const ShortEntry* FindShortEntry(std::string_view name);

// Every entry, in the table's order.
const std::vector<ShortEntry>& ShortEntries();

}  // namespace varnel::reference
