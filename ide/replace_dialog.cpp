/*
 * Carries a replace record into controls and back: the constructor fills them, record() collects
 * their present values, and RunReplaceDialog leaves the modal run to RunOnRecord.
 */
#include "ide/replace_dialog.h"

#include <memory>
#include <string>
#include <vector>

#include "ide/search_dialog_parts.h"
#include "ui/controls/check_boxes.h"
#include "ui/controls/input_line.h"

namespace varnel {

ReplaceDialog::ReplaceDialog(const ReplaceDialogRecord& record)
    : Dialog(Rect(0, 0, 40, 16), "Ersetzen") {
  find_ = InsertTextField(*this, Rect(3, 3, 34, 4), Rect(2, 2, 25, 3), "zu suchender ~T~ext",
                          SearchTextHistory, record.find);
  replace_ = InsertTextField(*this, Rect(3, 6, 34, 7), Rect(2, 5, 25, 6), "~N~euer Text",
                             ReplaceTextHistory, record.replace);
  // The labels are code page 437 bytes (\xE1 is ß, \x94 ö, \x84 ä). A hex digit right after such
  // an escape would be read as part of it.
  options_ = insert(std::make_unique<CheckBoxes>(
      Rect(3, 8, 37, 12),
      std::vector<std::string>{"~G~ro\xE1/Kleinschreibung", "~N~ur ganze W\x94rter",
                               "~M~it Best\x84tigung", "~A~lle erstzen"}));
  options_->setValue(record.options);
  InsertOkAndCancel(*this, 16, 13);
  // Typing starts in the search text, whatever the inserts above left selected.
  find_->select();
}

ReplaceDialogRecord ReplaceDialog::record() const {
  return {find_->text(), replace_->text(), options_->value()};
}

Command RunReplaceDialog(ReplaceDialogRecord& record) {
  return RunOnRecord<ReplaceDialog>(record);
}

}  // namespace varnel
