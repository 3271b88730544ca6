// "Finde", 38 x 12: the text to find (history list 10) and the options for case and whole
// words. It starts with the record's text and options and hands them back on OK.
#pragma once

#include "ui/controls/dialog.h"
#include "ui/editor/editor_dialog.h"

namespace varnel {

class CheckBoxes;
class InputLine;

class FindDialog : public Dialog {
 public:
  explicit FindDialog(const FindDialogRecord& record);

  // What the dialog holds now; option bits it does not show keep their value.
  FindDialogRecord record() const;

 private:
  InputLine* find_;
  CheckBoxes* options_;
};

// Runs the dialog modally; on OK the record takes its text and options.
Command RunFindDialog(FindDialogRecord& record);

}  // namespace varnel
