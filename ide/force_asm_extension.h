// The name a command-line argument opens: its extension replaced by ".ASM".
#pragma once

#include <string>

namespace varnel {

// Directory and base name of `name` with ".ASM" (in the base name's case) in place of what
// follows the last "." of the last component; a component's leading "." belongs to its name.
std::string ForceAsmExtension(const std::string& name);

}  // namespace varnel
