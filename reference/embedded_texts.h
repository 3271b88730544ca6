// The documents of docs/ as built into the programs, byte for byte (UTF-8).
#pragma once

#include <string_view>

namespace varnel::reference {

// docs/short_descriptions.tsv: one line per name, NAME, KIND, TOPIC and TEXT between tabs;
// lines beginning with "#" are comments.
std::string_view ShortDescriptionTable();
// docs/sprache.md, the language reference.
std::string_view LanguageReferenceText();
// docs/umgebung.md, the environment's guide.
std::string_view EnvironmentGuideText();

}  // namespace varnel::reference
