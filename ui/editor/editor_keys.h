// The editor's keys beside the editing and movement keys and those the menus name, as editors
// of this kind have always had them: Ctrl-Y, Ctrl-T, Ctrl-Q Y, Ctrl-L, Ctrl-Q F, Ctrl-Q A,
// Alt-Backspace and Ctrl-Z, Ctrl-O. Ctrl-Q starts a pair of keys.
#pragma once

#include "ui/core/keys.h"

namespace varnel {

enum class EditorKeyAction {
  None,
  QuickPrefix,  // Ctrl-Q: the next key completes the pair
  DeleteLine,
  DeleteWordRight,
  DeleteToLineEnd,
  Find,
  Replace,
  SearchAgain,
  Undo,
  ToggleAutoIndent,
};

// What the key does; `afterQuickPrefix` for the key that follows Ctrl-Q (a letter with or
// without Ctrl).
EditorKeyAction EditorKeyActionOf(KeyCode code, bool afterQuickPrefix);

}  // namespace varnel
