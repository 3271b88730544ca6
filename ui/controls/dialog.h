// A dialog: a grey window for controls. Escape cancels; Enter presses the default button
// (broadcast CmdDefault); OK, Cancel, Yes and No end a modal dialog with that command.
#pragma once

#include <string>

#include "ui/core/commands.h"
#include "ui/core/window.h"

namespace varnel {

class Dialog : public Window {
 public:
  Dialog(const Rect& bounds, std::string title);

  Palette palette() const override;
  void handleEvent(Event& event) override;
  // Cancel is always accepted.
  bool valid(Command command) override;
};

// Runs the dialog modally, centred on the desktop; Cancel when there is no application.
Command RunCentred(Dialog& dialog);

// Runs a dialog on a record: the dialog is made from the record (`RecordDialog(const Record&)`)
// and, when it ends with OK, hands back what it holds (`Record record() const`).
template <class RecordDialog, class Record>
Command RunOnRecord(Record& record) {
  RecordDialog dialog(record);
  const Command result = RunCentred(dialog);
  if (result == CmdOk) record = dialog.record();
  return result;
}

}  // namespace varnel
