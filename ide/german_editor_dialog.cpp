#include "ide/german_editor_dialog.h"

#include <algorithm>
#include <string>

#include "ide/file_dialogs.h"
#include "ide/find_dialog.h"
#include "ide/replace_dialog.h"
#include "platform/cp437.h"
#include "ui/controls/message_box.h"
#include "ui/controls/static_text.h"
#include "ui/core/application.h"

namespace varnel {

namespace {

using namespace MessageBoxFlag;

constexpr int BoxWidth = 40;
constexpr int BoxHeight = 9;
constexpr int TextWidth = BoxWidth - 5;  // the box's text area
constexpr int TextRows = BoxHeight - 5;
constexpr int PromptHeight = 7;

// The text with "%s" replaced by the file name, decoded for the screen where it is UTF-8.
std::string Named(const char* text, const std::string& fileName) {
  std::string out = text;
  out.replace(out.find("%s"), 2, Utf8ToCp437(fileName));
  return out;
}

// A standard box, made taller when a long file name needs more rows, so that no name is cut.
Command Box(const std::string& text, std::uint16_t flags) {
  const int rows = static_cast<int>(WrapText(text, TextWidth).size());
  Application* app = Application::instance();
  if (rows <= TextRows || !app) return MessageBox(text, flags);
  const Rect desktop = app->desktop()->extent();
  const int height = std::min(rows + BoxHeight - TextRows, desktop.height());
  const Point at{(desktop.width() - BoxWidth) / 2, (desktop.height() - height) / 2};
  return MessageBoxRect(Rect(at.x, at.y, at.x + BoxWidth, at.y + height), text, flags);
}

}  // namespace

Command GermanEditorDialog(EditorAsk::OutOfMemory) {
  return Box("Nicht gen\x81gend Speicher f\x81r diese Operation.", Error | OkButton);
}

Command GermanEditorDialog(EditorAsk::ReadError ask) {
  return Box(Named("Lesefehler bei Datei %s.", ask.fileName), Error | OkButton);
}

Command GermanEditorDialog(EditorAsk::WriteError ask) {
  return Box(Named("Schreibfehler bei Datei %s.", ask.fileName), Error | OkButton);
}

Command GermanEditorDialog(EditorAsk::CreateError ask) {
  return Box(Named("Erzeugefehler bei Datei %s.", ask.fileName), Error | OkButton);
}

Command GermanEditorDialog(EditorAsk::SaveModified ask) {
  return Box(Named("%s wurde ge\x84ndert. Sichern?", ask.fileName), Information | YesNoCancel);
}

Command GermanEditorDialog(EditorAsk::SaveUntitled) {
  return Box("Save untitled file?", Information | YesNoCancel);
}

Command GermanEditorDialog(EditorAsk::SaveAs ask) {
  return RunSaveAsDialog(ask.fileName);
}

Command GermanEditorDialog(EditorAsk::Find ask) {
  return RunFindDialog(ask.record);
}

Command GermanEditorDialog(EditorAsk::SearchFailed) {
  return Box("Suchstring nicht gefunden.", Error | OkButton);
}

Command GermanEditorDialog(EditorAsk::Replace ask) {
  return RunReplaceDialog(ask.record);
}

Command GermanEditorDialog(EditorAsk::ReplacePrompt ask) {
  Application* app = Application::instance();
  if (!app) return CmdCancel;
  return MessageBoxRect(ReplacePromptBounds(app->desktop()->bounds(), ask.cursor),
                        "Dieses Vorkommen ersetzen?", Information | YesNoCancel);
}

Command GermanEditorDialog(const EditorDialogRequest& request) {
  return std::visit([](const auto& ask) { return GermanEditorDialog(ask); }, request);
}

void InstallGermanEditorDialog() {
  SetEditorDialog([](const EditorDialogRequest& request) { return GermanEditorDialog(request); });
}

Rect ReplacePromptBounds(const Rect& desktopBounds, Point cursor) {
  const int left = (desktopBounds.width() - BoxWidth) / 2;
  Rect box(left, 1, left + BoxWidth, 1 + PromptHeight);
  const int cursorRow = cursor.y - desktopBounds.a.y;
  if (cursorRow <= box.b.y - 1 + 2) {
    const int bottom = desktopBounds.height() - 2;
    box = Rect(left, bottom - PromptHeight, left + BoxWidth, bottom);
  }
  return box;
}

}  // namespace varnel
