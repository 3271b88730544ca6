// The word F1 asks the help about: the one around the cursor of the current editor window.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace varnel {

class Desktop;

// The run of letters (the umlauts too), digits, "_" and "." in `line` (code page 437) that
// holds the column or ends just before it, a to z in upper case; empty when there is none.
std::string WordAt(std::string_view line, std::size_t column);

struct HelpRequest {
  std::size_t topic = 0;  // 0: the contents
  std::string word;       // the name asked about; empty for the contents
};

// The help's topic for the word at the cursor of the desktop's current editor window when the
// word is an operation, condition, flag selector or directive; else the contents.
HelpRequest HelpRequestAtCursor(const Desktop& desktop);

}  // namespace varnel
