// The environment's rules for assembler source names: which windows hold a source, and the name
// a command-line argument opens.
#pragma once

#include <string>

namespace varnel {

// Whether a window's file name names an assembler source: it ends in ".ASM" in any case.
bool IsAsmSourceName(const std::string& fileName);

// Directory and base name of `name` with ".ASM" (in the base name's case) in place of what
// follows the last "." of the last component; a component's leading "." belongs to its name.
std::string ForceAsmExtension(const std::string& name);

}  // namespace varnel
