// The environment's file and directory dialogs, in German: "Datei Öffnen" with the filter
// buttons "~A~sm" and "~L~st", "Sichere Datei als", and "Verzeichnis wechseln". Each runs
// modally on the application's desktop and returns the command that ended it.
#pragma once

#include <string>

#include "ui/core/commands.h"

namespace varnel {

// The filter buttons of the open dialog: the wildcard becomes "*.ASM" or "*.LST".
constexpr Command CmdFilterAsm = 806;
constexpr Command CmdFilterLst = 807;

// "Datei Öffnen" ("*.ASM", open, "~A~sm", "~L~st", cancel; history 100). The name line starts
// with `name` ("*.ASM" when it is empty); unless cancelled, `name` is the full name chosen.
Command RunOpenFileDialog(std::string& name);
// "Sichere Datei als" ("*.ASM", OK, cancel; history 101); the name line starts with `name`
// (the text's own file, empty for none). A chosen name of another file that exists asks
// "Datei %s existiert bereits. Überschreiben?" first; No counts as cancelled.
Command RunSaveAsDialog(std::string& name);
// "Verzeichnis wechseln" (history 0); OK changes the process's current directory.
Command RunChangeDirDialog();

// Fills the framework's dialog text tables in German (the Run functions do it themselves).
void InstallGermanDialogTexts();

}  // namespace varnel
