// "Ersetzen", 40 x 16: the text to find (history list 10), the new text (history list 11) and
// the options for case, whole words, asking before each replacement and replacing all. It
// starts with the record's texts and options and hands them back on OK.
#pragma once

#include "ui/controls/dialog.h"
#include "ui/editor/editor_dialog.h"

namespace varnel {

class CheckBoxes;
class InputLine;

class ReplaceDialog : public Dialog {
 public:
  explicit ReplaceDialog(const ReplaceDialogRecord& record);

  // What the dialog holds now; option bits it does not show keep their value.
  ReplaceDialogRecord record() const;

 private:
  InputLine* find_;
  InputLine* replace_;
  CheckBoxes* options_;
};

// Runs the dialog modally; on OK the record takes its texts and options.
Command RunReplaceDialog(ReplaceDialogRecord& record);

}  // namespace varnel
