// Writing a file that must not exist yet.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace varnel {

// Creates `name` only if nothing of that name exists (a symbolic link included), with the
// permission bits `mode` less the umask, and writes `bytes` to it; false, with nothing left
// behind and errno telling why (EEXIST: the name is taken), when it exists or cannot be
// written whole.
bool WriteNewFile(const std::string& name, std::string_view bytes, mode_t mode = 0666);

}  // namespace varnel
