/*
 * Answers the editors' questions and error reports in German. The installed callback receives a
 * request variant, std::visit calls the overload for the alternative it holds, and the resulting
 * command goes back to the editor. Most overloads show a message box; save-as, find and replace
 * open their own dialogs.
 */
#include "ide/german_editor_dialog.h"

#include <string>

#include "ide/file_dialogs.h"
#include "ide/find_dialog.h"
#include "ide/named_box.h"
#include "ide/replace_dialog.h"
#include "ui/controls/message_box.h"
#include "ui/core/application.h"

namespace varnel {

namespace {

using namespace MessageBoxFlag;

constexpr int BoxWidth = 40;
constexpr int PromptHeight = 7;

}  // namespace

Command GermanEditorDialog(EditorAsk::OutOfMemory) {
  return FittingBox("Nicht gen\x81gend Speicher f\x81r diese Operation.", Error | OkButton);
}

Command GermanEditorDialog(EditorAsk::ReadError ask) {
  return FittingBox(NamedText("Lesefehler bei Datei %s.", ask.fileName), Error | OkButton);
}

Command GermanEditorDialog(EditorAsk::WriteError ask) {
  return FittingBox(NamedText("Schreibfehler bei Datei %s.", ask.fileName), Error | OkButton);
}

Command GermanEditorDialog(EditorAsk::CreateError ask) {
  return FittingBox(NamedText("Erzeugefehler bei Datei %s.", ask.fileName), Error | OkButton);
}

Command GermanEditorDialog(EditorAsk::SaveModified ask) {
  return FittingBox(NamedText("%s wurde ge\x84ndert. Sichern?", ask.fileName),
                    Information | YesNoCancel);
}

Command GermanEditorDialog(EditorAsk::SaveUntitled) {
  return FittingBox("Save untitled file?", Information | YesNoCancel);
}

Command GermanEditorDialog(EditorAsk::SaveAs ask) {
  return RunSaveAsDialog(ask.fileName);
}

Command GermanEditorDialog(EditorAsk::Find ask) {
  return RunFindDialog(ask.record);
}

Command GermanEditorDialog(EditorAsk::SearchFailed) {
  return FittingBox("Suchstring nicht gefunden.", Error | OkButton);
}

Command GermanEditorDialog(EditorAsk::Replace ask) {
  return RunReplaceDialog(ask.record);
}

Command GermanEditorDialog(EditorAsk::ReplacePrompt ask) {
  Application* app = Application::instance();
  // Without an application there is no desktop to place the box on, so the answer is cancel.
  if (!app) return CmdCancel;
  return MessageBoxRect(ReplacePromptBounds(app->desktop()->bounds(), ask.cursor),
                        "Dieses Vorkommen ersetzen?", Information | YesNoCancel);
}

Command GermanEditorDialog(const EditorDialogRequest& request) {
  // Each alternative of the request needs its own overload: one without would convert back to a
  // request and call this function again without end.
  return std::visit([](const auto& ask) { return GermanEditorDialog(ask); }, request);
}

void InstallGermanEditorDialog() {
  SetEditorDialog([](const EditorDialogRequest& request) { return GermanEditorDialog(request); });
}

Rect ReplacePromptBounds(const Rect& desktopBounds, Point cursor) {
  const int left = (desktopBounds.width() - BoxWidth) / 2;
  Rect box(left, 1, left + BoxWidth, 1 + PromptHeight);
  const int cursorRow = cursor.y - desktopBounds.a.y;
  // b.y is one past the box, so the test is cursorRow <= 9. On an 80 x 23 desktop starting at
  // screen row 1, a cursor at screen row 10 gives cursorRow 9 and moves the box to rows 14 to 20;
  // at screen row 11 it stays at rows 1 to 7.
  if (cursorRow <= box.b.y - 1 + 2) {
    const int bottom = desktopBounds.height() - 2;
    box = Rect(left, bottom - PromptHeight, left + BoxWidth, bottom);
  }
  return box;
}

}  // namespace varnel
