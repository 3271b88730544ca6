// Stands in for the program's editor dialog: records each request and gives scripted answers.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/editor/editor_dialog.h"

namespace varnel::test {

// The kind numbers of the requests, as the tests name them.
constexpr int OutOfMemory = 0;
constexpr int ReadError = 1;
constexpr int WriteError = 2;
constexpr int CreateError = 3;
constexpr int SaveModified = 4;
constexpr int SaveUntitled = 5;
constexpr int SaveAs = 6;
constexpr int Find = 7;
constexpr int SearchFailed = 8;
constexpr int Replace = 9;
constexpr int ReplacePrompt = 10;

struct DialogCall {
  int kind;
  std::string fileName;  // for the kinds that name a file
};

class DialogScript {
 public:
  DialogScript() {
    SetEditorDialog([this](const EditorDialogRequest& request) { return answer(request); });
  }
  ~DialogScript() { SetEditorDialog({}); }
  DialogScript(const DialogScript&) = delete;
  DialogScript& operator=(const DialogScript&) = delete;

  // Answers for the next calls, in order; when none is left the answer is Cancel.
  std::deque<Command> answers;
  // Called before answering the requests that carry something to fill in.
  std::function<void(std::string& name)> saveAs;
  std::function<void(FindDialogRecord&)> find;
  std::function<void(ReplaceDialogRecord&)> replace;
  std::function<void(Point cursor)> prompt;
  std::vector<DialogCall> calls;

  std::vector<int> kinds() const {
    std::vector<int> out;
    for (const DialogCall& c : calls) out.push_back(c.kind);
    return out;
  }

 private:
  Command answer(const EditorDialogRequest& request) {
    const std::string* name = RequestFileName(request);
    calls.push_back({static_cast<int>(request.index()), name ? *name : std::string()});
    if (const auto* ask = std::get_if<EditorAsk::SaveAs>(&request); ask && saveAs)
      saveAs(ask->fileName);
    if (const auto* ask = std::get_if<EditorAsk::Find>(&request); ask && find) find(ask->record);
    if (const auto* ask = std::get_if<EditorAsk::Replace>(&request); ask && replace)
      replace(ask->record);
    if (const auto* ask = std::get_if<EditorAsk::ReplacePrompt>(&request); ask && prompt)
      prompt(ask->cursor);
    if (answers.empty()) return CmdCancel;
    const Command c = answers.front();
    answers.pop_front();
    return c;
  }
};

}  // namespace varnel::test
