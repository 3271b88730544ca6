// Running the command processor for the DOS shell.
#pragma once

#include <string>

namespace varnel {

// COMSPEC, else SHELL, else /bin/sh.
std::string CommandProcessor();
// Starts it with no arguments on the terminal and waits until it ends; false when it could not
// be started.
bool RunCommandProcessor();

}  // namespace varnel
