// Writing a file that must not exist yet.
#pragma once

#include <string>
#include <string_view>

namespace varnel {

// Creates `name` only if nothing of that name exists (a symbolic link included) and writes
// `bytes` to it; false, with nothing left behind, when it exists or cannot be written whole.
bool WriteNewFile(const std::string& name, std::string_view bytes);

}  // namespace varnel
