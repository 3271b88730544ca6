/*
 * Ties an editor's text to a file name: the constructor loads the file, the save commands write it
 * back, and valid decides whether a close may go on. save sends an unnamed text through saveAs,
 * and both end in saveFile, which clears the modified mark only after a successful write. Failures
 * are shown through EditorDialog and returned as false.
 */
#include "ui/editor/file_editor.h"

#include <new>

#include "platform/file_names.h"
#include "ui/core/group.h"
#include "ui/editor/editor_dialog.h"
#include "ui/editor/editor_settings.h"
#include "ui/editor/text_file.h"

namespace varnel {

FileEditor::FileEditor(const Rect& bounds, ScrollBar* hScrollBar, ScrollBar* vScrollBar,
                       EditorIndicator* indicator, const std::string& fileName)
    : Editor(bounds, hScrollBar, vScrollBar, indicator) {
  if (fileName.empty()) return;
  fileName_ = ExpandFileName(fileName);
  loaded_ = loadFile();
}

bool FileEditor::loadFile() {
  std::string text;
  const LoadResult result = LoadTextFile(fileName_, TextBuffer::MaxSize, text);
  if (result == LoadResult::Ok) {
    try {
      if (setText(text)) return true;
    } catch (const std::bad_alloc&) {
    }
  }
  // A refused text and a failed allocation both end here, so the editor is left empty whatever was
  // stored before. A file over MaxSize is reported as out of memory too, since only ReadError has
  // a message of its own.
  setText({});
  if (result == LoadResult::ReadError) {
    EditorDialog(EditorAsk::ReadError{fileName_});
  } else {
    EditorDialog(EditorAsk::OutOfMemory{});
  }
  return false;
}

bool FileEditor::save() {
  return fileName_.empty() ? saveAs() : saveFile();
}

bool FileEditor::saveAs() {
  // The dialog works on a copy, so cancelling leaves fileName_ as it was.
  std::string name = fileName_;
  if (EditorDialog(EditorAsk::SaveAs{name}) == CmdCancel || name.empty()) return false;
  fileName_ = ExpandFileName(name);
  fileNameChanged();
  const bool saved = saveFile();
  // The clipboard holds a name only while saveFile runs; it is dropped even when the write failed,
  // and the title is told again.
  if (isClipboard()) {
    fileName_.clear();
    fileNameChanged();
  }
  return saved;
}

bool FileEditor::saveFile() {
  const bool backup = SharedEditorSettings().flags & EditorFlags::BackupFiles;
  switch (SaveTextFile(fileName_, mutableModel().contiguous(), backup)) {
    case SaveResult::Ok:
      mutableModel().setModified(false);
      update();
      return true;
    case SaveResult::CreateError:
      EditorDialog(EditorAsk::CreateError{fileName_});
      break;
    case SaveResult::WriteError:
      EditorDialog(EditorAsk::WriteError{fileName_});
      break;
  }
  return false;
}

bool FileEditor::valid(Command command) {
  if (command == CmdValid) return loaded_;
  if (isClipboard() || !modified()) return true;
  const Command answer = fileName_.empty() ? EditorDialog(EditorAsk::SaveUntitled{})
                                           : EditorDialog(EditorAsk::SaveModified{fileName_});
  switch (answer) {
    case CmdYes:
      return save();
    case CmdNo:
      // With the mark cleared, a second valid call for the same close does not ask again.
      mutableModel().setModified(false);
      return true;
    default:
      return false;
  }
}

void FileEditor::handleEvent(Event& event) {
  Editor::handleEvent(event);
  if (event.what != Ev::Command) return;
  switch (event.message.command) {
    case CmdSave:
      save();
      break;
    case CmdSaveAs:
      saveAs();
      break;
    default:
      return;
  }
  event.clear();
}

void FileEditor::updateCommands() {
  Editor::updateCommands();
  enableCommands({CmdSave, CmdSaveAs});
}

void FileEditor::disableCommands() {
  Editor::disableCommands();
  // The qualifier is needed: the override without parameters hides the inherited overload that
  // takes a list.
  View::disableCommands({CmdSave, CmdSaveAs});
}

void FileEditor::fileNameChanged() {
  if (owner()) Message(owner(), Ev::Broadcast, {CmdUpdateTitle, this});
}

}  // namespace varnel
