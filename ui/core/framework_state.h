// The framework's program-wide state (history lists, editor settings, the installed editor
// dialog, the clipboard editor, the enabled commands) and the one call that sets it back to how
// a program starts, so that each test begins clean.
#pragma once

#include <functional>

namespace varnel {

void ResetFrameworkState();

// Registers how one piece of program-wide state is reset. Each piece registers itself when it
// is first made; a piece never made needs no reset.
void OnFrameworkReset(std::function<void()> reset);

}  // namespace varnel
