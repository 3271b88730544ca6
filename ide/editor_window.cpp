/*
 * Keeps an editor window's colouring in step with its file name: set at construction, then chosen
 * anew when the window's own editor broadcasts a title update.
 */
#include "ide/editor_window.h"

#include "ide/asm_colouring.h"
#include "ui/editor/file_editor.h"

namespace varnel {

namespace {

EditWindowTitles GermanTitles() {
  return {.clipboard = "Ablage", .untitled = "Unbekannt"};
}

}  // namespace

void DisableEditorCommands() {
  for (Command command : EditorCommands) View::disableCommand(command);
}

EditorWindow::EditorWindow(const Rect& bounds, const std::string& fileName)
    : EditWindow(bounds, fileName, GermanTitles()) {
  editor()->setColourer(ColourerForFile(editor()->fileName()));
}

void EditorWindow::handleEvent(Event& event) {
  // Tested before the base class gets the event, which it is free to change.
  const bool renamed = event.isBroadcast(CmdUpdateTitle) && event.message.source == editor();
  EditWindow::handleEvent(event);
  if (renamed) editor()->setColourer(ColourerForFile(editor()->fileName()));
}

std::unique_ptr<EditorWindow> EditorWindow::makeClipboard(const Rect& bounds) {
  auto window = std::make_unique<EditorWindow>(bounds, "");
  window->hide();
  // The window still owns the editor. The title is made again after this, since the window was
  // built as an untitled one.
  Editor::setClipboard(window->editor());
  window->updateTitle();
  return window;
}

}  // namespace varnel
