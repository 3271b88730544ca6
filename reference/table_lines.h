// The lines of a tab-separated table: empty lines and lines beginning with "#" are left out,
// every other line is split at its tabs. The views point into the text.
#pragma once

#include <string_view>
#include <vector>

namespace varnel::reference {

std::vector<std::vector<std::string_view>> TableLines(std::string_view text);

}  // namespace varnel::reference
