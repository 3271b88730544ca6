// The directory dialog: a directory name line with its history, the directory tree and the
// buttons OK (changes the process's current directory to the line's directory, or reports
// that it cannot and stays open), change (to the focused tree entry), revert (to the process's
// current directory) and, on its flag, help. Texts from ChangeDirDialogTextTable().
#pragma once

#include <cstdint>
#include <string>

#include "ui/controls/dialog.h"

namespace varnel {

class DirectoryTree;
class FileNameLine;

// "Change" sends the standard CmdChangeDir; "revert" this one.
constexpr Command CmdDirRevert = 805;

namespace ChangeDirFlag {
constexpr std::uint16_t NoLoadTree = 0x0001;  // the tree is not filled at creation
constexpr std::uint16_t Help = 0x0002;
}  // namespace ChangeDirFlag

struct ChangeDirDialogTexts {
  std::string title = "Change Directory";
  std::string nameLabel = "Directory ~n~ame";
  std::string treeLabel = "Directory ~t~ree";
  std::string okButton = "O~K~";
  std::string changeButton = "~C~hdir";
  std::string revertButton = "~R~evert";
  std::string helpButton = "Help";
  std::string drives = "Drives";
  std::string invalidDirectory = "Invalid directory.";
  std::string tooManyDirectories = "Too many directories.";
};

ChangeDirDialogTexts& ChangeDirDialogTextTable();

class ChangeDirDialog : public Dialog {
 public:
  ChangeDirDialog(std::uint16_t flags, std::uint8_t historyId);

  FileNameLine* nameLine() const { return nameLine_; }
  DirectoryTree* tree() const { return tree_; }

  Command execute() override;
  void handleEvent(Event& event) override;
  bool valid(Command command) override;

 private:
  // Fills the tree for `directory`; when the memory budget cut its subdirectories short, a
  // warning says so (once the dialog runs).
  void fillTree(const std::string& directory);
  // The tree and the line show `path` (a full path; a trailing "/" is dropped but the root's);
  // the tree gets the focus.
  void showDirectory(const std::string& path);
  void changeToFocused();

  ChangeDirDialogTexts texts_;
  FileNameLine* nameLine_ = nullptr;
  DirectoryTree* tree_ = nullptr;
  bool warningPending_ = false;
};

}  // namespace varnel
