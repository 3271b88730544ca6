#include "ui/editor/standard_editor_dialog.h"

#include <string>

#include "ui/controls/message_box.h"
#include "ui/editor/editor_dialog.h"

namespace varnel {

namespace {

std::string Named(const char* before, void* argument, const char* after) {
  return before + *static_cast<const std::string*>(argument) + after;
}

}  // namespace

Command StandardEditorDialog(int kind, void* argument) {
  using namespace EditorDialogKind;
  using namespace MessageBoxFlag;
  switch (kind) {
    case kOutOfMemory:
      return MessageBox("Not enough memory for this operation.", Error | OkButton);
    case kReadError:
      return MessageBox(Named("Cannot read file ", argument, "."), Error | OkButton);
    case kWriteError:
      return MessageBox(Named("Cannot write file ", argument, "."), Error | OkButton);
    case kCreateError:
      return MessageBox(Named("Cannot create file ", argument, "."), Error | OkButton);
    case kSaveModified:
      return MessageBox(Named("", argument, " has been modified. Save?"),
                        Information | YesNoCancel);
    case kSaveUntitled:
      return MessageBox("Save untitled file?", Information | YesNoCancel);
    case kSearchFailed:
      return MessageBox("Search string not found.", Error | OkButton);
    case kReplacePrompt:
      return MessageBox("Replace this occurrence?", Information | YesNoCancel);
    default:
      return CmdCancel;
  }
}

}  // namespace varnel
