// Asks for the name to save a text under: the file dialog "Sichere Datei als", its name field
// starting with `name`. On anything but Cancel `name` holds the name chosen.
#pragma once

#include <string>

#include "ui/core/commands.h"

namespace varnel {

Command AskSaveAsName(std::string& name);

}  // namespace varnel
