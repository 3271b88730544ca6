// File names: full names, case-insensitive resolution against the disk, forced extensions.
#pragma once

#include <string>

namespace varnel {

// Absolute path with "." and ".." resolved, relative names taken from the current directory.
// A name that does not exist as spelt is resolved component by component case-insensitively
// against the disk; components that match nothing keep their spelling. When the current
// directory has no name (it was removed), a relative name is returned as it is.
std::string ExpandFileName(const std::string& name);

// The extension (".ASM") in the case of the base name: lower case when the base name has
// lower-case letters and no capitals, else upper case. The name's bytes are read as UTF-8, so
// that letters beyond ASCII (ü, ñ, Ж) count as letters.
std::string ExtensionInCaseOf(const std::string& baseName, const std::string& extension);

// Directory (up to and including the last "/"), base name (up to the last "." after it, a
// leading one aside) and the new extension; the result is expanded and resolved like
// ExpandFileName. A name that names a directory (empty, or ending in "/", "." or "..") has an
// empty base name in that directory. Names are never cut.
std::string ReplaceExtension(const std::string& name, const std::string& extension);

bool FileExists(const std::string& name);

// Both names lead to one existing file (symbolic links followed).
bool SameFile(const std::string& a, const std::string& b);

}  // namespace varnel
