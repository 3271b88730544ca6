/*
 * Runs the framework's file and directory dialogs with German texts. Each Run function first fills
 * the shared text tables, then builds its dialog as a local object and has Execute() run it on the
 * application instance. The two file dialogs go through RunFileDialog(), which copies the chosen
 * name back; the directory dialog hands back only its command.
 */
#include "ide/file_dialogs.h"

#include "ui/controls/change_dir_dialog.h"
#include "ui/controls/file_dialog.h"
#include "ui/core/application.h"

namespace varnel {

namespace {

constexpr const char* kAsmWildcard = "*.ASM";
constexpr const char* kLstWildcard = "*.LST";
constexpr const char* kNameLabel = "~N~ame";
// A history number of its own for each dialog keeps open and save-as names in separate lists.
constexpr std::uint8_t kOpenHistory = 100;
constexpr std::uint8_t kSaveAsHistory = 101;
constexpr std::uint8_t kChangeDirHistory = 0;
// The two filter flags go with the two FileDialogFilter entries in RunOpenFileDialog(); change
// them together.
constexpr std::uint16_t kOpenFlags =
    FileDialogFlag::Open | FileDialogFlag::FirstFilter | FileDialogFlag::SecondFilter;

// Runs the dialog on the running application; cancelled when there is none.
Command Execute(Dialog& dialog) {
  Application* app = Application::instance();
  return app ? app->executeDialog(dialog, nullptr) : CmdCancel;
}

Command RunFileDialog(FileDialog& dialog, std::string& name) {
  const Command result = Execute(dialog);
  // Skipped on cancel, so the caller's name survives.
  if (result != CmdCancel) name = dialog.fileName();
  return result;
}

}  // namespace

void InstallGermanDialogTexts() {
  // A reference to the framework's own table, so the assignments outlast this call.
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
  // Split because a hex escape takes in every hex digit that follows: in one literal, \x81 and the
  // c of "ck" would be read as \x81c.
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
  FileDialog dialog(kAsmWildcard,
                    "Datei \x99"
                    "ffnen",
                    kNameLabel, kOpenFlags, kOpenHistory,
                    {FileDialogFilter{"~A~sm", CmdFilterAsm, kAsmWildcard},
                     FileDialogFilter{"~L~st", CmdFilterLst, kLstWildcard}});
  // An empty name leaves the line with the wildcard given to the constructor.
  if (!name.empty()) dialog.setFileName(name);
  return RunFileDialog(dialog, name);
}

Command RunSaveAsDialog(std::string& name) {
  InstallGermanDialogTexts();
  FileDialog dialog(kAsmWildcard, "Sichere Datei als", kNameLabel, FileDialogFlag::Ok,
                    kSaveAsHistory);
  dialog.setFileName(name);
  return RunFileDialog(dialog, name);
}

Command RunChangeDirDialog() {
  InstallGermanDialogTexts();
  ChangeDirDialog dialog(0, kChangeDirHistory);
  return Execute(dialog);
}

}  // namespace varnel
