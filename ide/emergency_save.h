// Emergency copies: when the program is told to end (a signal, the terminal went away), every
// changed text is written beside its file as NAME.SAV, an untitled one to UNBEKANNT.SAV in the
// current directory, and one whose directory takes nothing (gone, full, read-only) to the
// current directory, else the home directory, else the temporary one. An existing file is never
// written over: the copy takes the next free name NAME.1.SAV, NAME.2.SAV, ... A name too long for
// the system keeps as much of its start as fits, marked "~" (NAME~.SAV). A copy is no more readable
// than its file, and one away from its file's directory is readable by its owner only.
#pragma once

#include <string>
#include <vector>

namespace varnel {

class Group;

// Writes the changed texts of the editor windows of `desktop` (the clipboard aside); returns
// the full names written.
std::vector<std::string> SaveEmergencyCopies(const Group& desktop);

// Writes `text` under the first free emergency name of `fileName` (empty: untitled); returns
// the full name, or empty when nothing could be written (nothing is then left behind).
std::string WriteEmergencyCopy(const std::string& fileName, const std::string& text);

}  // namespace varnel
