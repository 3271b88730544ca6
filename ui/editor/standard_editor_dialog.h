// An editor dialog in English on the framework's message boxes, for programs that bring no
// dialogs of their own. Asking for a file name, a search text or a replacement is answered with
// Cancel: those dialogs belong to the program.
#pragma once

#include "ui/core/commands.h"
#include "ui/editor/editor_dialog.h"

namespace varnel {

Command StandardEditorDialog(const EditorDialogRequest& request);

}  // namespace varnel
