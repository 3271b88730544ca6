#include "ui/editor/editor_dialog.h"

#include <utility>

namespace varnel {

namespace {

EditorDialogFunction& Installed() {
  static EditorDialogFunction function;
  return function;
}

}  // namespace

void SetEditorDialog(EditorDialogFunction function) {
  Installed() = std::move(function);
}

Command EditorDialog(int kind, void* argument) {
  const EditorDialogFunction& function = Installed();
  return function ? function(kind, argument) : CmdCancel;
}

}  // namespace varnel
