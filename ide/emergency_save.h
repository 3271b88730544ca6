// Emergency copies: when the program is told to end (the terminal went away), every changed
// text is written beside its file as NAME.SAV, an untitled one to UNBEKANNT.SAV in the current
// directory, and one whose directory takes nothing to the current directory. An existing file
// is never written over: the copy takes the next free name NAME.1.SAV, NAME.2.SAV, ...
#pragma once

#include <string>
#include <vector>

namespace varnel {

class Group;

// Writes the changed texts of the editor windows of `desktop` (the clipboard aside); returns
// the names written.
std::vector<std::string> SaveEmergencyCopies(const Group& desktop);

// Writes `text` under the first free emergency name of `fileName` (empty: untitled); returns
// the name, or empty when nothing could be written.
std::string WriteEmergencyCopy(const std::string& fileName, const std::string& text);

}  // namespace varnel
