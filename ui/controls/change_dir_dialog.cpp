/*
 * Builds the directory dialog and keeps its name line and tree on the same directory. The change
 * command and a selected tree entry go through changeToFocused, revert goes to showDirectory
 * directly, and both refill the tree by fillTree. Browsing leaves the process's current directory
 * alone; only valid, asked about CmdOk, changes it.
 */
#include "ui/controls/change_dir_dialog.h"

#include <memory>
#include <utility>

#include "platform/file_names.h"
#include "platform/path_parts.h"
#include "ui/controls/button.h"
#include "ui/controls/directory_tree.h"
#include "ui/controls/file_name_line.h"
#include "ui/controls/history_button.h"
#include "ui/controls/label.h"
#include "ui/controls/listing_reserve.h"
#include "ui/controls/message_box.h"
#include "ui/controls/scroll_bar.h"
#include "ui/core/framework_state.h"
#include "ui/core/hot_text.h"

namespace varnel {

namespace {

// Each button is 2 rows high, with a row free below it: the tops are 6, 9 and 12, and 15 for the
// help button, which ends at row 17 of the dialog's 18.
constexpr int ButtonLeft = 35, ButtonRight = 45, FirstButtonTop = 6, ButtonStep = 3;

std::string CurrentDirectoryName() {
  return WithoutTrailingSlash(CurrentDirectoryPath());
}

}  // namespace

ChangeDirDialogTexts& ChangeDirDialogTextTable() {
  static ChangeDirDialogTexts texts;
  // The static initializer registers the reset once, on the first call; the comma expression only
  // gives it a value to store. A framework reset then puts the default texts back.
  [[maybe_unused]] static const bool registered =
      (OnFrameworkReset([] { texts = ChangeDirDialogTexts{}; }), true);
  return texts;
}

ChangeDirDialog::ChangeDirDialog(std::uint16_t flags, std::uint8_t historyId)
    : Dialog({0, 0, 48, 18}, ChangeDirDialogTextTable().title), texts_(ChangeDirDialogTextTable()) {
  options |= Option::Centered;
  // Views are inserted before those that point to them: the label and the history button need
  // nameLine_, the tree needs its scroll bar.
  nameLine_ = insert(std::make_unique<FileNameLine>(Rect(3, 3, 30, 4)));
  const int nameLabelEnd = 3 + HotTextWidth(texts_.nameLabel);
  insert(std::make_unique<Label>(Rect(2, 2, nameLabelEnd, 3), texts_.nameLabel, nameLine_));
  insert(std::make_unique<HistoryButton>(Rect(30, 3, 33, 4), nameLine_, historyId));
  auto* bar = insert(std::make_unique<ScrollBar>(Rect(32, 6, 33, 16)));
  tree_ = insert(std::make_unique<DirectoryTree>(Rect(3, 6, 32, 16), bar, texts_.drives));
  const int treeLabelEnd = 3 + HotTextWidth(texts_.treeLabel);
  insert(std::make_unique<Label>(Rect(2, 5, treeLabelEnd, 6), texts_.treeLabel, tree_));
  int y = FirstButtonTop;
  auto add = [&](const std::string& text, Command command, std::uint16_t buttonFlags) {
    insert(std::make_unique<Button>(Rect(ButtonLeft, y, ButtonRight, y + 2), text, command,
                                    buttonFlags));
    y += ButtonStep;
  };
  add(texts_.okButton, CmdOk, ButtonFlag::Default);
  add(texts_.changeButton, CmdChangeDir, ButtonFlag::Normal);
  add(texts_.revertButton, CmdDirRevert, ButtonFlag::Normal);
  if (flags & ChangeDirFlag::Help) add(texts_.helpButton, CmdHelp, ButtonFlag::Normal);
  const std::string current = CurrentDirectoryName();
  nameLine_->setHostName(current);
  if (!(flags & ChangeDirFlag::NoLoadTree)) fillTree(current);
  nameLine_->select();
}

void ChangeDirDialog::fillTree(const std::string& directory) {
  if (tree_->showDirectory(directory, ListingReserve())) return;
  // While the dialog runs, the warning can be shown at once. In the constructor it is not modal
  // yet, so the flag leaves the warning to execute.
  if (hasState(State::Modal))
    MessageBox(texts_.tooManyDirectories, MessageBoxFlag::Warning | MessageBoxFlag::OkButton);
  else
    warningPending_ = true;
}

void ChangeDirDialog::showDirectory(const std::string& path) {
  const std::string directory = WithoutTrailingSlash(path);
  fillTree(directory);
  nameLine_->setHostName(directory);
  tree_->select();
}

void ChangeDirDialog::changeToFocused() {
  const DirectoryNode* node = tree_->focusedDirectory();
  if (!node) return;
  // An empty path marks the drives entry, which has no directory to read; the line then shows the
  // entry's text instead of a path.
  if (node->path.empty()) {
    tree_->showDrives();
    nameLine_->setHostName(texts_.drives);
    tree_->select();
    return;
  }
  showDirectory(node->path);
}

Command ChangeDirDialog::execute() {
  // The exchange clears the flag as it reads it, so a second run does not repeat the warning.
  if (std::exchange(warningPending_, false))
    MessageBox(texts_.tooManyDirectories, MessageBoxFlag::Warning | MessageBoxFlag::OkButton);
  return Dialog::execute();
}

void ChangeDirDialog::handleEvent(Event& event) {
  Dialog::handleEvent(event);
  if (event.isCommand(CmdChangeDir)) {
    event.clear();
    changeToFocused();
  } else if (event.isCommand(CmdDirRevert)) {
    event.clear();
    showDirectory(CurrentDirectoryName());
  } else if (event.isBroadcast(CmdListItemSelected) && event.message.source == tree_) {
    changeToFocused();
  }
}

// For CmdOk this check is also the action: it changes the current directory. The length is tested
// first, so a path that is too long is not tried. On failure the name line gets the focus back for
// a correction.
bool ChangeDirDialog::valid(Command command) {
  if (command != CmdOk) return Dialog::valid(command);
  const std::string directory = WithoutTrailingSlash(ExpandFileName(nameLine_->hostName()));
  if (!ValidPathLength(directory) || !ChangeCurrentDirectory(directory)) {
    MessageBox(texts_.invalidDirectory, MessageBoxFlag::Error | MessageBoxFlag::OkButton);
    nameLine_->select();
    return false;
  }
  return Dialog::valid(command);
}

}  // namespace varnel
