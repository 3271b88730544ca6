/*
 * Looks up a German one-line description in a small constant table.
 */
#include "reference/short_descriptions.h"

#include <array>
#include <utility>

namespace varnel::reference {

// Keys are compared exactly, so `add` finds nothing; the views point at string literals and stay
// valid.
std::string_view ShortDescription(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> Table = {{
      {"ADD", "Addiert B zu A."},
      {"EQU", "Definiert eine Konstante mit dem Wert des Ausdrucks."},
      {"INCLUDE", "Liest eine weitere Quelldatei an dieser Stelle ein."},
      {"MACRO", "Beginnt die Definition eines Makros, die ENDM beendet."},
  }};
  for (const auto& [key, text] : Table) {
    if (key == name) return text;
  }
  return {};
}

}  // namespace varnel::reference
