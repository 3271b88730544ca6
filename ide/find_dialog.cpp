/*
 * Lays out the search dialog and moves its record in and out. The constructor copies the record
 * into the controls, record() builds a new one from them, and RunFindDialog leaves the modal run
 * to RunOnRecord.
 */
#include "ide/find_dialog.h"

#include <memory>
#include <string>
#include <vector>

#include "ide/search_dialog_parts.h"
#include "ui/controls/check_boxes.h"
#include "ui/controls/input_line.h"

namespace varnel {

FindDialog::FindDialog(const FindDialogRecord& record) : Dialog(Rect(0, 0, 38, 12), "Finde") {
  find_ = InsertTextField(*this, Rect(3, 3, 32, 4), Rect(2, 2, 25, 3), "zu suchender ~T~ext",
                          SearchTextHistory, record.find);
  options_ = insert(std::make_unique<CheckBoxes>(
      Rect(3, 5, 35, 7),
      std::vector<std::string>{"~G~ro\xE1/Kleinschreibung", "ganze ~W~\x94rter"}));
  options_->setValue(record.options);
  InsertOkAndCancel(*this, 12, 9);
  // Selected last, so typing starts in the text field whatever the insertions before left
  // selected.
  find_->select();
}

FindDialogRecord FindDialog::record() const {
  return {find_->text(), options_->value()};
}

Command RunFindDialog(FindDialogRecord& record) {
  return RunOnRecord<FindDialog>(record);
}

}  // namespace varnel
