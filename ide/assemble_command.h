// F9 and Ctrl-F9: save the current source, assemble it under the progress window, show the
// result in the message line, refresh the editor windows from disk and, after an error, take
// the user to the field in error.
#pragma once

#include <functional>
#include <string>

#include "ui/core/application.h"

namespace varnel {

class EditWindow;

// What the command needs of the environment besides the framework's application.
struct AssembleServices {
  // Shows the result (code page 437 text) in the message line.
  std::function<void(const std::string& text)> showResult;
  // Opens the file in a new editor window in front and returns it; null when that failed (the
  // failure has been reported).
  std::function<EditWindow*(const std::string& fullName)> openFileWindow;
};

// Assembles the current window's file when its name ends in ".ASM" (any case); `listing`
// finishes the listing. Windows whose text is modified keep it.
void AssembleCurrentWindow(Application& app, bool listing, const AssembleServices& services);

}  // namespace varnel
