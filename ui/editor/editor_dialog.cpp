/*
 * Holds the one installed dialog function and passes the editors' questions to it.
 */
#include "ui/editor/editor_dialog.h"

#include <utility>

#include "ui/core/framework_state.h"

namespace varnel {

namespace {

EditorDialogFunction& Installed() {
  static EditorDialogFunction function;
  // The first call registers a reset that drops the function again.
  [[maybe_unused]] static const bool registered =
      (OnFrameworkReset([] { function = nullptr; }), true);
  return function;
}

template <class T>
concept NamesAFile = requires(const T& t) {
  { t.fileName } -> std::convertible_to<const std::string&>;
};

}  // namespace

void SetEditorDialog(EditorDialogFunction function) {
  Installed() = std::move(function);
}

Command EditorDialog(const EditorDialogRequest& request) {
  const EditorDialogFunction& function = Installed();
  return function ? function(request) : CmdCancel;
}

const std::string* RequestFileName(const EditorDialogRequest& request) {
  // Whether a request type has a fileName is decided at compile time. The result points at the
  // string the request refers to, not at a copy, so it lasts only as long as that string.
  return std::visit(
      [](const auto& ask) -> const std::string* {
        if constexpr (NamesAFile<std::decay_t<decltype(ask)>>) {
          return &ask.fileName;
        } else {
          return nullptr;
        }
      },
      request);
}

}  // namespace varnel
