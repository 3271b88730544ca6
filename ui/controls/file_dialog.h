// The standard file dialog: a name input line with its history, a two-column list of the
// dialog's directory (files that match the wildcard, then subdirectories), buttons chosen by
// option flags and an information pane. Its texts come from FileDialogTextTable(), which a
// program fills in its own language.
//
// Ending it with a command other than cancel or CmdFileClear validates the name: a name with a
// wildcard changes the directory and wildcard, a directory name the directory (both re-read the
// list and keep the dialog open); a missing directory or an invalid name is reported in an
// error box. fileName() is then the full name chosen.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/controls/dialog.h"
#include "ui/controls/file_info_pane.h"

namespace varnel {

class FileList;
class FileNameLine;

// Commands of the file dialog's buttons.
constexpr Command CmdFileOpen = 800;
constexpr Command CmdFileReplace = 801;
constexpr Command CmdFileClear = 802;

namespace FileDialogFlag {
constexpr std::uint16_t Ok = 0x0001;
constexpr std::uint16_t Open = 0x0002;
constexpr std::uint16_t Replace = 0x0004;
constexpr std::uint16_t Clear = 0x0008;
constexpr std::uint16_t Help = 0x0010;
constexpr std::uint16_t FirstFilter = 0x0020;      // a button for filters[0]
constexpr std::uint16_t SecondFilter = 0x0040;     // a button for filters[1]
constexpr std::uint16_t NoLoadDirectory = 0x0100;  // the list is not read at creation
}  // namespace FileDialogFlag

struct FileDialogTexts {
  std::string filesLabel = "~F~iles";
  std::string openButton = "~O~pen";
  std::string okButton = "O~K~";
  std::string replaceButton = "~R~eplace";
  std::string clearButton = "~C~lear";
  std::string cancelButton = "Cancel";
  std::string helpButton = "Help";
  FileInfoWords info{
      "Directory",
      {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"}};
  std::string tooManyFiles = "Too many files.";
  std::string invalidDirectory = "Invalid drive or directory.";
  std::string invalidFileName = "Invalid file name.";
};

// The texts every file dialog is built with.
FileDialogTexts& FileDialogTextTable();

// A filter button: its command sets the wildcard, shows it in the name line and re-reads the
// dialog's directory; the dialog stays open.
struct FileDialogFilter {
  std::string buttonText;
  Command command = 0;
  std::string wildcard;
};

// The full name a typed name stands for (host bytes): relative names are taken in `directory`
// (full, with a trailing "/"), a name without extension gets the wildcard's (without "*" and
// "?", in the case of the base name), a name without base name the wildcard's.
std::string ResultFileName(const std::string& typed, const std::string& directory,
                           const std::string& wildcard);

class FileDialog : public Dialog {
 public:
  FileDialog(std::string wildcard, std::string title, std::string labelText, std::uint16_t flags,
             std::uint8_t historyId, std::array<FileDialogFilter, 2> filters = {});

  const std::string& wildcard() const { return wildcard_; }
  // Full, with a trailing "/".
  const std::string& directory() const { return directory_; }
  // The full name chosen (valid after the dialog ended with anything but cancel).
  const std::string& fileName() const { return fileName_; }
  // Puts a name (host bytes) into the name line. A name too long for it is split: the dialog
  // moves to its directory and the line gets the last component, so it is never cut.
  void setFileName(const std::string& name);

  FileList* fileList() const { return fileList_; }
  FileNameLine* nameLine() const { return nameLine_; }
  FileInfoPane* infoPane() const { return infoPane_; }

  // Reads the directory anew with the wildcard.
  void readDirectory();

  void handleEvent(Event& event) override;
  bool valid(Command command) override;
  // Shows the warning of a first reading that ran out of memory, then runs the dialog.
  Command execute() override;

 private:
  void addButtons(std::uint16_t flags);
  void entryFocused();
  // The name line still holds the focused file entry's name, as the list put it there.
  bool fileEntryPicked(const std::string& typed) const;
  void updateInfo();
  // The typed name's file: true when it names one (fileName_ is set). A wildcard or a
  // directory changes the dialog's instead; a fault is reported.
  bool chooseName(const std::string& typed);
  // Re-reads `directory` with `wildcard`; on an unreadable directory keeps the old ones and
  // reports it. Returns whether it changed.
  bool changeTo(std::string directory, std::string wildcard);
  // Shows the error box and gives the name line the focus; false.
  bool reportError(const std::string& text);
  void applyFilter(const FileDialogFilter& filter);

  FileDialogTexts texts_;
  std::array<FileDialogFilter, 2> filters_;
  std::string wildcard_;
  std::string directory_;
  std::string fileName_;
  bool warningPending_ = false;
  FileNameLine* nameLine_ = nullptr;
  FileList* fileList_ = nullptr;
  FileInfoPane* infoPane_ = nullptr;
};

}  // namespace varnel
