/*
 * Runs a file dialog whose name line takes a file, a directory or a pattern. valid passes the
 * typed text to chooseName, which either moves the dialog to another directory or pattern and
 * refuses to close, or stores the finished name in fileName_ and accepts. directory_ and wildcard_
 * say what the list shows; changeTo replaces both and readDirectory refills the list from them.
 * Focusing a list entry copies its name to the line, so a picked file takes the same way as a
 * typed one.
 */
#include "ui/controls/file_dialog.h"

#include <memory>
#include <utility>

#include "platform/file_names.h"
#include "platform/path_parts.h"
#include "ui/controls/button.h"
#include "ui/controls/file_list.h"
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

constexpr int ButtonLeft = 35, ButtonRight = 46, FirstButtonTop = 3, ButtonStep = 3;

std::string WithoutWildcards(std::string text) {
  std::erase_if(text, [](char c) { return c == '*' || c == '?'; });
  return text;
}

// A label at the left edge of a dialog row, wide enough for its text.
std::unique_ptr<Label> LabelAt(int y, const std::string& text, View* link) {
  return std::make_unique<Label>(Rect(2, y, 3 + HotTextWidth(text), y + 1), text, link);
}

}  // namespace

FileDialogTexts& FileDialogTextTable() {
  static FileDialogTexts texts;
  [[maybe_unused]] static const bool registered =
      (OnFrameworkReset([] { texts = FileDialogTexts{}; }), true);
  return texts;
}

// Completes a typed name from the pattern. With "notes", "/src/" and "*.txt" the base is "notes",
// the missing extension comes from ".txt", and the result is "/src/notes.txt", in the case that
// ExtensionInCaseOf gives it. An extension that was typed is kept.
std::string ResultFileName(const std::string& typed, const std::string& directory,
                           const std::string& wildcard) {
  // A name that starts with "/" stands for itself. Any other is joined to the directory as it is,
  // so the directory must end in "/".
  const PathSplit path = SplitPath(!typed.empty() && typed[0] == '/' ? typed : directory + typed);
  NameSplit name = SplitExtension(path.name);
  const NameSplit pattern = SplitExtension(SplitPath(wildcard).name);
  if (name.base.empty()) name.base = WithoutWildcards(pattern.base);
  const std::string extension = WithoutWildcards(pattern.extension);
  // A pattern such as "*.*" leaves only the dot once its wildcards are gone; the size test keeps
  // that dot from being added to the name.
  if (name.extension.empty() && extension.size() > 1)
    name.extension = ExtensionInCaseOf(name.base, extension);
  return ExpandFileName(path.directory + name.base + name.extension);
}

FileDialog::FileDialog(std::string wildcard, std::string title, std::string labelText,
                       std::uint16_t flags, std::uint8_t historyId,
                       std::array<FileDialogFilter, 2> filters)
    : Dialog({0, 0, 49, 19}, std::move(title)),
      texts_(FileDialogTextTable()),
      filters_(std::move(filters)),
      wildcard_(std::move(wildcard)),
      directory_(CurrentDirectoryPath()) {
  options |= Option::Centered;
  nameLine_ = insert(std::make_unique<FileNameLine>(Rect(3, 3, 31, 4)));
  insert(LabelAt(2, labelText, nameLine_));
  insert(std::make_unique<HistoryButton>(Rect(31, 3, 34, 4), nameLine_, historyId));
  auto* bar = insert(std::make_unique<ScrollBar>(Rect(3, 14, 34, 15)));
  fileList_ = insert(std::make_unique<FileList>(Rect(3, 6, 34, 14), bar));
  insert(LabelAt(5, texts_.filesLabel, fileList_));
  addButtons(flags);
  // Inserted before the directory is read, because readDirectory ends by filling this pane through
  // updateInfo.
  infoPane_ = insert(std::make_unique<FileInfoPane>(Rect(1, 16, 48, 18), texts_.info));
  nameLine_->setHostName(wildcard_);
  if (flags & FileDialogFlag::NoLoadDirectory)
    updateInfo();
  else
    readDirectory();
  nameLine_->select();
}

void FileDialog::addButtons(std::uint16_t flags) {
  struct ButtonChoice {
    std::uint16_t flag;
    // A reference, which is sound because the texts belong to texts_ and filters_, members that
    // outlive this table.
    const std::string& text;
    Command command;
  };
  // The order sets the buttons' places from top to bottom, and the first one shown becomes the
  // default button.
  const ButtonChoice choices[] = {
      {FileDialogFlag::Open, texts_.openButton, CmdFileOpen},
      {FileDialogFlag::Ok, texts_.okButton, CmdFileOpen},
      {FileDialogFlag::Replace, texts_.replaceButton, CmdFileReplace},
      {FileDialogFlag::Clear, texts_.clearButton, CmdFileClear},
      {FileDialogFlag::FirstFilter, filters_[0].buttonText, filters_[0].command},
      {FileDialogFlag::SecondFilter, filters_[1].buttonText, filters_[1].command},
  };
  int y = FirstButtonTop;
  auto add = [&](const std::string& text, Command command, std::uint16_t buttonFlags) {
    insert(std::make_unique<Button>(Rect(ButtonLeft, y, ButtonRight, y + 2), text, command,
                                    buttonFlags));
    y += ButtonStep;
  };
  bool defaultGiven = false;
  for (const ButtonChoice& choice : choices) {
    if (!(flags & choice.flag) || choice.text.empty()) continue;
    add(choice.text, choice.command, defaultGiven ? ButtonFlag::Normal : ButtonFlag::Default);
    defaultGiven = true;
  }
  add(texts_.cancelButton, CmdCancel, ButtonFlag::Normal);
  if (flags & FileDialogFlag::Help) add(texts_.helpButton, CmdHelp, ButtonFlag::Normal);
}

void FileDialog::setFileName(const std::string& name) {
  const PathSplit parts = SplitPath(name);
  // A name too long for the line is split: its directory becomes the dialog's, and only the last
  // part goes into the line. When that directory does not exist, the whole name goes to the line
  // instead.
  if (DisplayName(name).size() > FileNameLine::Length && !parts.directory.empty() &&
      IsDirectory(parts.directory)) {
    directory_ = WithTrailingSlash(ExpandFileName(parts.directory));
    readDirectory();
    nameLine_->setHostName(parts.name);
    return;
  }
  nameLine_->setHostName(name);
}

void FileDialog::updateInfo() {
  if (infoPane_ && fileList_)
    infoPane_->show(DisplayName(directory_ + wildcard_), fileList_->focusedEntry());
}

void FileDialog::entryFocused() {
  // The constructor sets these pointers one after the other, so a broadcast that arrives while it
  // is still inserting views may find one of them null.
  if (!nameLine_ || !fileList_) return;
  const DirectoryEntry* entry = fileList_->focusedEntry();
  if (entry && !nameLine_->hasState(State::Selected))
    nameLine_->setHostName(entry->isDirectory ? entry->name + "/" + wildcard_ : entry->name);
  updateInfo();
}

bool FileDialog::fileEntryPicked(const std::string& typed) const {
  const DirectoryEntry* entry = fileList_->focusedEntry();
  // All of these must hold for the text to count as picked. A name with "*" that was typed by hand
  // is then still a pattern, even if a file is called that.
  return entry && !entry->isDirectory && nameLine_->unchanged() && typed == entry->name;
}

void FileDialog::readDirectory() {
  fileList_->clear();
  fileList_->setListing(DirectoryListing::read(directory_, wildcard_, ListingReserve()));
  updateInfo();
  if (!fileList_->listing().truncated()) return;
  if (hasState(State::Modal))
    MessageBox(texts_.tooManyFiles, MessageBoxFlag::Warning | MessageBoxFlag::OkButton);
  else
    warningPending_ = true;
}

// The arguments are taken by value because callers pass directory_ and wildcard_ themselves, which
// are replaced here while the old values are kept for the way back.
bool FileDialog::changeTo(std::string directory, std::string wildcard) {
  std::string oldDirectory = std::exchange(directory_, std::move(directory));
  std::string oldWildcard = std::exchange(wildcard_, std::move(wildcard));
  readDirectory();
  // Going back makes sense only when the directory differs. The old one is then read again, so
  // that the list, directory_ and wildcard_ agree before the error is shown.
  if (fileList_->listing().error() != 0 && directory_ != oldDirectory) {
    directory_ = std::move(oldDirectory);
    wildcard_ = std::move(oldWildcard);
    readDirectory();
    reportError(texts_.invalidDirectory);
    return false;
  }
  nameLine_->setHostName(wildcard_);
  nameLine_->select();
  return true;
}

// Returns false in every case, so a check can report and refuse in one statement.
bool FileDialog::reportError(const std::string& text) {
  MessageBox(text, MessageBoxFlag::Error | MessageBoxFlag::OkButton);
  nameLine_->select();
  return false;
}

void FileDialog::applyFilter(const FileDialogFilter& filter) {
  nameLine_->setHostName(filter.wildcard);
  // Tested here because changeTo reports no error when the directory stays the same.
  if (IsDirectory(directory_)) {
    changeTo(directory_, filter.wildcard);
    return;
  }
  wildcard_ = filter.wildcard;  // as the name line shows, for when the directory is left
  updateInfo();
  reportError(texts_.invalidDirectory);
}

bool FileDialog::valid(Command command) {
  // These commands need no file name, so whatever stands in the line cannot hold them up.
  if (command == CmdValid || command == CmdCancel || command == CmdFileClear)
    return Dialog::valid(command);
  // The name comes first: the base class is asked only once chooseName has stored a file name.
  return chooseName(nameLine_->hostName()) && Dialog::valid(command);
}

// True only when fileName_ has been set. A move to another directory also gives false, which keeps
// the dialog open on the new listing.
bool FileDialog::chooseName(const std::string& typed) {
  const std::string written = !typed.empty() && typed[0] == '/' ? typed : directory_ + typed;
  if (!ValidPathLength(written)) return reportError(texts_.invalidFileName);
  const PathSplit parts = SplitPath(written);
  // "." and ".." are taken by name, so that ".." leads out of a directory that has gone.
  const std::string directory = WithTrailingSlash(ExpandFileName(parts.directory));
  // "*" and "?" in a file picked from the list are part of its name.
  if (HasWildcard(parts.name) && !fileEntryPicked(typed)) {
    if (!IsDirectory(directory)) return reportError(texts_.invalidDirectory);
    changeTo(directory, parts.name);
    return false;
  }
  const std::string full = ExpandFileName(written);
  // A directory typed without a pattern keeps the present one. From "/src/lib/", ".." becomes
  // "/src", and the dialog moves to "/src/".
  if (IsDirectory(full)) {
    changeTo(WithTrailingSlash(full), wildcard_);
    return false;
  }
  // An empty name is left here when the text ended in "/" but named no existing directory.
  if (parts.name.empty() || !IsDirectory(directory)) return reportError(texts_.invalidDirectory);
  const std::string result = ResultFileName(typed, directory_, wildcard_);
  // Both the typed name and the completed one are checked, since the added extension can push a
  // name that was short enough over the limit.
  if (!ValidNameComponent(parts.name) || !ValidNameComponent(SplitPath(result).name) ||
      !ValidPathLength(result))
    return reportError(texts_.invalidFileName);
  fileName_ = result;
  return true;
}

Command FileDialog::execute() {
  if (std::exchange(warningPending_, false))
    MessageBox(texts_.tooManyFiles, MessageBoxFlag::Warning | MessageBoxFlag::OkButton);
  return Dialog::execute();
}

void FileDialog::handleEvent(Event& event) {
  Dialog::handleEvent(event);
  if (event.what == Ev::Command) {
    const Command command = event.message.command;
    if (command == CmdFileOpen || command == CmdFileReplace || command == CmdFileClear) {
      // Outside a modal run the command stays in the event, for others to act on.
      if (hasState(State::Modal)) {
        endModal(command);
        event.clear();
      }
      return;
    }
    for (const FileDialogFilter& filter : filters_) {
      // Command 0 marks a filter slot that is not in use.
      if (filter.command != 0 && command == filter.command) {
        event.clear();
        applyFilter(filter);
        return;
      }
    }
  } else if (event.what == Ev::Broadcast && event.message.source == fileList_ && fileList_) {
    const Command command = event.message.command;
    if (command == CmdListFocusChanged || command == CmdReceivedFocus) {
      entryFocused();
    } else if (command == CmdListItemSelected) {
      // The entry's name is put into the line first, since the default button pressed by the
      // broadcast makes the dialog judge the line's text.
      entryFocused();
      Message(this, Ev::Broadcast, {CmdDefault});
    }
  }
}

}  // namespace varnel
