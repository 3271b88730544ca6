/*
 * Runs the open, save-as and change-directory dialogs modally and hands the chosen name back
 * through the caller's string. Each Run function first fills the framework's shared text tables in
 * German, then builds its dialog and gives it to the running application. Without an application
 * the dialog counts as cancelled. Umlauts are written as byte escapes of code page 437.
 */
#include "ide/file_dialogs.h"

#include <filesystem>

#include "ide/named_box.h"
#include "ui/controls/change_dir_dialog.h"
#include "ui/controls/file_dialog.h"
#include "ui/controls/message_box.h"
#include "ui/core/application.h"

namespace varnel {

namespace {

constexpr const char* AsmWildcard = "*.ASM";
constexpr const char* LstWildcard = "*.LST";
constexpr const char* NameLabel = "~N~ame";
constexpr std::uint8_t OpenHistory = 100;
constexpr std::uint8_t SaveAsHistory = 101;
constexpr std::uint8_t ChangeDirHistory = 0;
constexpr std::uint16_t OpenFlags =
    FileDialogFlag::Open | FileDialogFlag::FirstFilter | FileDialogFlag::SecondFilter;

// Runs the dialog on the running application; cancelled when there is none.
Command Execute(Dialog& dialog) {
  Application* app = Application::instance();
  return app ? app->executeDialog(dialog) : CmdCancel;
}

// The name is read from the dialog only when it did not end in CmdCancel, so cancelling leaves
// `name` as the caller set it.
Command RunFileDialog(FileDialog& dialog, std::string& name) {
  const Command result = Execute(dialog);
  if (result != CmdCancel) name = dialog.fileName();
  return result;
}

// Saving under `chosen` would overwrite a file other than the text's own (`own`, empty for
// none) and the user did not agree to it.
bool OverwriteRefused(const std::string& chosen, const std::string& own) {
  // The error_code overloads return false instead of throwing, so a path that cannot be examined
  // counts as absent and brings no question.
  std::error_code error;
  if (!std::filesystem::exists(chosen, error)) return false;
  // Compares the files themselves, not the spelling: "A.ASM" and "./A.ASM" are the same file and
  // need no question. If the comparison fails, the user is asked.
  if (!own.empty() && std::filesystem::equivalent(chosen, own, error)) return false;
  using namespace MessageBoxFlag;
  // The literal is split after \x9A because a hex escape takes in every hex digit that follows,
  // and "b" and "e" are such digits. Any answer but Yes refuses.
  return FittingBox(NamedText("Datei %s existiert bereits. \x9A"
                              "berschreiben?",
                              chosen),
                    Confirmation | YesButton | NoButton) != CmdYes;
}

}  // namespace

void InstallGermanDialogTexts() {
  FileDialogTexts& file = FileDialogTextTable();
  file.filesLabel = "~D~ateien";
  file.openButton = "~\x99~ffnen";
  file.okButton = "O~K~";
  file.replaceButton = "~E~rsetzen";
  file.clearButton = "~L~\x94schen";
  file.cancelButton = "Abbruch";
  file.helpButton = "Hilfe";
  file.info.directory = "Directory";
  file.info.months = {"Jan", "Feb", "M\x84r", "Apr", "Mai", "Jun",
                      "Jul", "Aug", "Sep",    "Okt", "Nov", "Dez"};
  file.tooManyFiles = "Zu viele Dateien.";
  file.invalidDirectory = "Falsches Laufwerk oder Verzeichnis.";
  file.invalidFileName = "Falser Dateiname.";

  ChangeDirDialogTexts& dir = ChangeDirDialogTextTable();
  dir.title = "Verzeichnis wechseln";
  dir.nameLabel = "Verzeichnis~n~ame";
  dir.treeLabel = "Verzeichnis~b~aum";
  dir.okButton = "O~K~";
  dir.changeButton = "~\x8E~ndern";
  // Split for the same reason: the "c" would be read as part of the escape \x81.
  dir.revertButton =
      "~Z~ur\x81"
      "ck";
  dir.helpButton = "Hilfe";
  dir.drives = "Laufwerke";
  dir.invalidDirectory = "Falsches Verzeichnis.";
  dir.tooManyDirectories = "Zu viele Verzeichnisse.";
}

Command RunOpenFileDialog(std::string& name) {
  InstallGermanDialogTexts();
  FileDialog dialog(AsmWildcard,
                    "Datei \x99"
                    "ffnen",
                    NameLabel, OpenFlags, OpenHistory,
                    {FileDialogFilter{"~A~sm", CmdFilterAsm, AsmWildcard},
                     FileDialogFilter{"~L~st", CmdFilterLst, LstWildcard}});
  if (!name.empty()) dialog.setFileName(name);
  return RunFileDialog(dialog, name);
}

Command RunSaveAsDialog(std::string& name) {
  InstallGermanDialogTexts();
  FileDialog dialog(AsmWildcard, "Sichere Datei als", NameLabel, FileDialogFlag::Ok, SaveAsHistory);
  dialog.setFileName(name);
  const Command result = Execute(dialog);
  // `name` must still hold the text's own file here, as the overwrite check compares with it.
  // Starting from "A.ASM", choosing an existing "B.ASM" and answering No returns CmdCancel with
  // `name` still "A.ASM".
  if (result == CmdCancel || OverwriteRefused(dialog.fileName(), name)) return CmdCancel;
  name = dialog.fileName();
  return result;
}

Command RunChangeDirDialog() {
  InstallGermanDialogTexts();
  ChangeDirDialog dialog(0, ChangeDirHistory);
  return Execute(dialog);
}

}  // namespace varnel
