#include "ide/assemble_command.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "asm/assemble.h"
#include "ide/asm_file_names.h"
#include "ide/paced_key_poll.h"
#include "ide/progress_window.h"
#include "platform/termination_signal.h"
#include "ui/editor/edit_window.h"
#include "ui/editor/file_editor.h"

namespace varnel {

namespace {

using assembler::AsmOptions;
using assembler::AsmOutcome;
using assembler::ProgressSink;

// The progress window on the desktop for the time of a run, whatever way the run is left. When
// none can be made (memory is short) the run goes on unseen.
class ShownProgress {
 public:
  explicit ShownProgress(Application& app)
      : app_(app), window_(app.insertWindow(std::make_unique<ProgressWindow>())) {}
  ~ShownProgress() {
    if (!window_) return;
    window_->showReports();
    app_.desktop()->remove(window_);
  }
  ShownProgress(const ShownProgress&) = delete;
  ShownProgress& operator=(const ShownProgress&) = delete;

  ProgressSink& sink() { return window_ ? static_cast<ProgressSink&>(*window_) : quiet_; }

 private:
  Application& app_;
  ProgressWindow* window_;
  assembler::NullProgress quiet_;
};

// Every window that shows a file has a full name.
bool ShowsFile(const std::string& fileName) {
  return !fileName.empty() && fileName.front() == '/';
}

// The windows to refresh, front to back from the current one, without the clipboard's.
std::vector<EditWindow*> WindowsToVisit(const Desktop& desktop) {
  const std::vector<View*>& order = desktop.children();
  std::vector<EditWindow*> visit;
  for (auto it = std::find(order.begin(), order.end(), desktop.current()); it != order.end();
       ++it) {
    auto* w = dynamic_cast<EditWindow*>(*it);
    if (w && !w->editor()->isClipboard()) visit.push_back(w);
  }
  return visit;
}

// The run's keyboard, on which a signal that ends the program is an Escape: the run stops at
// once, and the emergency copies are written after it.
class StopOnSignal : public KeyPoll {
 public:
  explicit StopOnSignal(KeyPoll& keys) : keys_(keys) {}
  std::optional<int> pollKey() override {
    if (TerminationSignalPending()) return KeyEscape;
    return keys_.pollKey();
  }

 private:
  KeyPoll& keys_;
};

// The windows an error leads to: the last visited one on the file the run stopped in, and the
// last visited one on the file its error range lies in (the same file, except for an INCLUDE
// whose file is missing, where the range is the name in the INCLUDE line).
struct ErrorWindows {
  EditWindow* stopped = nullptr;
  EditWindow* range = nullptr;
};

// Reloads the unmodified windows that show files and finds the error's windows. A modified
// text is the user's work and stays; so does the text of a source whose save failed.
ErrorWindows RefreshWindows(const std::vector<EditWindow*>& visit, const EditWindow* unsaved,
                            const AsmOutcome& outcome) {
  ErrorWindows found;
  for (EditWindow* w : visit) {
    FileEditor& editor = *w->editor();
    const std::string name = editor.fileName();
    if (ShowsFile(name) && !editor.modified() && w != unsaved) editor.loadFile();
    if (outcome.ErrorCode == 0) continue;
    if (name == outcome.FileName) found.stopped = w;
    if (name == outcome.RangeFileName) found.range = w;
  }
  return found;
}

void Select(EditWindow& window) {
  window.show();
  window.select();
}

void SelectErrorRange(FileEditor& editor, const AsmOutcome& outcome) {
  const auto end = static_cast<std::int64_t>(editor.model().size());
  editor.selectAndCenter(
      static_cast<std::size_t>(std::clamp<std::int64_t>(outcome.ErrorStart, 0, end)),
      static_cast<std::size_t>(std::clamp<std::int64_t>(outcome.ErrorEnd, 0, end)));
}

}  // namespace

void AssembleCurrentWindow(Application& app, bool listing, const AssembleServices& services) {
  Desktop* desktop = app.desktop();
  if (!desktop) return;
  auto* window = dynamic_cast<EditWindow*>(desktop->current());
  if (!window || !IsAsmSourceName(window->editor()->fileName())) return;

  FileEditor& editor = *window->editor();
  const bool saved = editor.saveFile();
  const AsmOptions options{editor.fileName(), listing};
  AsmOutcome outcome;
  {
    ShownProgress progress(app);
    PacedKeyPoll paced(app.backend());
    StopOnSignal keys(paced);
    outcome = assembler::Assemble(options, progress.sink(), keys);
  }
  services.showResult(outcome.Message + outcome.Detail);

  const ErrorWindows found =
      RefreshWindows(WindowsToVisit(*desktop), saved ? nullptr : window, outcome);
  if (outcome.ErrorCode == 0) return;
  EditWindow* errorWindow = found.stopped;
  if (errorWindow) {
    Select(*errorWindow);
  } else {
    errorWindow = services.openFileWindow(outcome.FileName);
  }
  // A range that lies in another file than the one chosen is shown in that file's window.
  if (found.range && (!errorWindow || errorWindow->editor()->fileName() != outcome.RangeFileName)) {
    errorWindow = found.range;
    Select(*errorWindow);
  }
  if (errorWindow) SelectErrorRange(*errorWindow->editor(), outcome);
}

}  // namespace varnel
