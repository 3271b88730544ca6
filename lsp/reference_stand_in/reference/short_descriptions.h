// Stand-in for the manual's table of one-line descriptions until it is built from docs/.
#pragma once

#include <string_view>

namespace varnel::reference {

// The German one-line description of an operation, condition, flag or directive (upper case);
// empty when unknown.
std::string_view ShortDescription(std::string_view name);

}  // namespace varnel::reference
