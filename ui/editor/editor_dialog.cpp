#include "ui/editor/editor_dialog.h"

#include <utility>

#include "ui/core/framework_state.h"

namespace varnel {

namespace {

EditorDialogFunction& Installed() {
  static EditorDialogFunction function;
  [[maybe_unused]] static const bool registered =
      (OnFrameworkReset([] { function = nullptr; }), true);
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
