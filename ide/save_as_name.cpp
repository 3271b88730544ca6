#include "ide/save_as_name.h"

#include <memory>

#include "ide/search_dialog_parts.h"
#include "ui/controls/input_line.h"

namespace varnel {

namespace {

constexpr std::uint8_t kSaveAsHistory = 101;
constexpr std::size_t kNameLength = 4096;  // the host's limit on a path

}  // namespace

// A plain name dialog until the file dialog of the environment is there.
Command AskSaveAsName(std::string& name) {
  Dialog dialog(Rect(0, 0, 40, 8), "Sichere Datei als");
  InputLine* input = InsertTextField(dialog, Rect(3, 3, 34, 4), Rect(2, 2, 25, 3), "~N~ame",
                                     kSaveAsHistory, name, kNameLength);
  InsertOkAndCancel(dialog, 8, 5);
  const Command result = RunCentred(dialog);
  if (result != CmdCancel) name = input->text();
  return result;
}

}  // namespace varnel
