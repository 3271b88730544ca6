// Stands in for the program's editor dialog: records each call and gives scripted answers.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "ui/editor/editor_dialog.h"

namespace varnel::test {

struct DialogCall {
  int kind;
  std::string fileName;  // for the kinds that name a file
};

class DialogScript {
 public:
  DialogScript() {
    SetEditorDialog([this](int kind, void* argument) { return answer(kind, argument); });
  }
  ~DialogScript() { SetEditorDialog({}); }
  DialogScript(const DialogScript&) = delete;
  DialogScript& operator=(const DialogScript&) = delete;

  // Answers for the next calls, in order; when none is left the answer is Cancel.
  std::deque<Command> answers;
  // Called with the argument before answering (fills find records, save-as names...).
  std::function<void(int kind, void* argument)> fill;
  std::vector<DialogCall> calls;

  std::vector<int> kinds() const {
    std::vector<int> out;
    for (const DialogCall& c : calls) out.push_back(c.kind);
    return out;
  }

 private:
  Command answer(int kind, void* argument) {
    using namespace EditorDialogKind;
    const bool named = kind == kReadError || kind == kWriteError || kind == kCreateError ||
                       kind == kSaveModified || kind == kSaveAs;
    calls.push_back({kind, named ? *static_cast<std::string*>(argument) : std::string()});
    if (fill) fill(kind, argument);
    if (answers.empty()) return CmdCancel;
    const Command c = answers.front();
    answers.pop_front();
    return c;
  }
};

}  // namespace varnel::test
