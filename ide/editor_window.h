// The environment's editor window: a file editor with its scroll bars and indicator, titled
// "Ablage" for the clipboard, "Unbekannt" for an untitled text, else the file name. It has no
// number, can be tiled and is never narrower than 23 columns.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "ui/editor/edit_window.h"

namespace varnel {

// The commands an active editor enables as its state allows.
inline constexpr std::array<Command, 10> EditorCommands{
    CmdCut,  CmdCopy,   CmdPaste, CmdUndo,    CmdClear,
    CmdSave, CmdSaveAs, CmdFind,  CmdReplace, CmdSearchAgain};

// Disables them, as at start before any editor is active.
void DisableEditorCommands();

class EditorWindow : public EditWindow {
 public:
  // An empty name gives an untitled text; otherwise the file is loaded, and a failed load has
  // been reported and leaves the window invalid, so that inserting it fails.
  EditorWindow(const Rect& bounds, const std::string& fileName);

  // The clipboard's window: hidden, its editor registered as the clipboard (undo off). Closing
  // it only hides it; once inserted it lives as long as the desktop.
  static std::unique_ptr<EditorWindow> makeClipboard(const Rect& bounds);

  // A text saved under a new name takes the colours of its new kind.
  void handleEvent(Event& event) override;
};

}  // namespace varnel
