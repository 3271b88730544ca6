// The German editor dialog: every question and error message of the editors, as message boxes
// (the framework's titles and buttons), the save-as file dialog and the find and replace
// dialogs. "%s" in a text stands for the editor's full file name.
#pragma once

#include "ui/core/commands.h"
#include "ui/core/geometry.h"
#include "ui/editor/editor_dialog.h"

namespace varnel {

Command GermanEditorDialog(EditorAsk::OutOfMemory);
Command GermanEditorDialog(EditorAsk::ReadError ask);
Command GermanEditorDialog(EditorAsk::WriteError ask);
Command GermanEditorDialog(EditorAsk::CreateError ask);
Command GermanEditorDialog(EditorAsk::SaveModified ask);
Command GermanEditorDialog(EditorAsk::SaveUntitled);
Command GermanEditorDialog(EditorAsk::SaveAs ask);
Command GermanEditorDialog(EditorAsk::Find ask);
Command GermanEditorDialog(EditorAsk::SearchFailed);
Command GermanEditorDialog(EditorAsk::Replace ask);
Command GermanEditorDialog(EditorAsk::ReplacePrompt ask);
Command GermanEditorDialog(const EditorDialogRequest& request);

// Makes it the editors' dialog.
void InstallGermanEditorDialog();

// Where the replace prompt goes, in desktop coordinates: 40 x 7, centred, at rows 1 to 7; when
// the cursor (a screen position) is on the box's rows or within two rows below them, moved down
// so that its bottom edge lies two rows above the desktop's.
Rect ReplacePromptBounds(const Rect& desktopBounds, Point cursor);

}  // namespace varnel
