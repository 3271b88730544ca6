/*
 * Lays out the parts shared by several dialogs from the coordinates the caller gives, handing each
 * new control to the dialog.
 */
#include "ide/search_dialog_parts.h"

#include <memory>

#include "ui/controls/button.h"
#include "ui/controls/history_button.h"
#include "ui/controls/input_line.h"
#include "ui/controls/label.h"

namespace varnel {

InputLine* InsertTextField(Dialog& dialog, const Rect& field, const Rect& label,
                           const char* labelText, std::uint8_t history, const std::string& text,
                           std::size_t length) {
  // The input line comes first because the label and the history button both take a pointer to it.
  auto* input = dialog.insert(std::make_unique<InputLine>(field, length));
  dialog.insert(std::make_unique<Label>(label, labelText, input));
  // A field ending at x = 34 gets its button in columns 34 to 36.
  dialog.insert(std::make_unique<HistoryButton>(
      Rect(field.b.x, field.a.y, field.b.x + 3, field.a.y + 1), input, history));
  input->setText(text);
  return input;
}

void InsertOkAndCancel(Dialog& dialog, int x, int y) {
  // With x = 16 the buttons cover columns 16 to 25 and 27 to 37, one blank column between them.
  dialog.insert(
      std::make_unique<Button>(Rect(x, y, x + 10, y + 2), "O~K~", CmdOk, ButtonFlag::Default));
  dialog.insert(std::make_unique<Button>(Rect(x + 11, y, x + 22, y + 2), "Abbruch", CmdCancel,
                                         ButtonFlag::Normal));
}

}  // namespace varnel
