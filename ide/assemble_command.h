// F9 and Ctrl-F9: save the current source, assemble it under the progress window, show the
// result in the message line, refresh the editor windows from disk and, after an error, take
// the user to the field in error.
#pragma once

#include <functional>
#include <string>

#include "ui/core/application.h"

namespace varnel {

// What the command needs of the environment besides the framework's application.
struct AssembleServices {
  // Shows the result (code page 437 text) in the message line.
  std::function<void(const std::string& text)> showResult;
  // Opens the file in a new editor window in front (a failure has been reported).
  std::function<void(const std::string& fullName)> openFileWindow;
};

// Assembles the current window's file when its name ends in ".ASM" (any case); `listing`
// finishes the listing. Windows whose text is modified keep it.
void AssembleCurrentWindow(Application& app, bool listing, const AssembleServices& services);

class IdeApplication;

// The same in the environment: the result goes to its message line, a file is opened with
// openFileWindow.
void AssembleCurrentWindow(IdeApplication& app, bool listing);

// Whether a window's file name names an assembler source.
bool IsAsmSourceName(const std::string& fileName);

}  // namespace varnel
