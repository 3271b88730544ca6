/*
 * Turns each kind of request into an answer: the variant's held type picks an Answer overload, and
 * that overload either shows a message box and returns the command the box gives back, or returns
 * CmdCancel without showing anything. Nothing is remembered between calls.
 */
#include "ui/editor/standard_editor_dialog.h"

#include <string>

#include "ui/controls/message_box.h"

namespace varnel {

namespace {

using namespace MessageBoxFlag;

Command Answer(EditorAsk::OutOfMemory) {
  return MessageBox("Not enough memory for this operation.", Error | OkButton);
}
Command Answer(EditorAsk::ReadError ask) {
  return MessageBox("Cannot read file " + ask.fileName + ".", Error | OkButton);
}
Command Answer(EditorAsk::WriteError ask) {
  return MessageBox("Cannot write file " + ask.fileName + ".", Error | OkButton);
}
Command Answer(EditorAsk::CreateError ask) {
  return MessageBox("Cannot create file " + ask.fileName + ".", Error | OkButton);
}
Command Answer(EditorAsk::SaveModified ask) {
  return MessageBox(ask.fileName + " has been modified. Save?", Information | YesNoCancel);
}
Command Answer(EditorAsk::SaveUntitled) {
  return MessageBox("Save untitled file?", Information | YesNoCancel);
}
Command Answer(EditorAsk::SearchFailed) {
  return MessageBox("Search string not found.", Error | OkButton);
}
Command Answer(EditorAsk::ReplacePrompt) {
  return MessageBox("Replace this occurrence?", Information | YesNoCancel);
}
// This and the next two overloads show nothing, yet they must exist: the visitor has to compile
// for each alternative of the request.
Command Answer(EditorAsk::SaveAs) {
  return CmdCancel;
}
Command Answer(EditorAsk::Find) {
  return CmdCancel;
}
Command Answer(EditorAsk::Replace) {
  return CmdCancel;
}

}  // namespace

Command StandardEditorDialog(const EditorDialogRequest& request) {
  // The generic lambda lets overload resolution choose the Answer at compile time, so no switch
  // has to be kept in step.
  return std::visit([](const auto& ask) { return Answer(ask); }, request);
}

}  // namespace varnel
