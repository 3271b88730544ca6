// The environment's application: the German menu bar and status line, the message line, the
// memory and clock views, the hidden clipboard window and the editor windows of the files
// named on the command line.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/core/application.h"

namespace varnel {

class ClockView;
class EditorWindow;
class MemoryView;
class MessageLine;

class IdeApplication : public Application {
 public:
  // Starts the framework and the views, and opens one window per name in `files`.
  IdeApplication(Backend& backend, const std::vector<std::string>& files = {});
  ~IdeApplication() override;

  // An editor window on `name` (empty: untitled) as large as the desktop, current if
  // visible; null when the file could not be read (already reported) or memory is short.
  EditorWindow* openFileWindow(const std::string& name, bool visible);
  // One visible window per command-line argument, its extension forced to ".ASM"; a file
  // that cannot be read is reported and skipped.
  void openCommandLineFiles(const std::vector<std::string>& files);
  // F9 (`listing` false) and Ctrl-F9: assembles the current window's source; the result goes
  // to the message line (AssembleCurrentWindow).
  void assemble(bool listing);

  MessageLine& messageLine() { return *messageLine_; }
  MemoryView& memoryView() { return *memoryView_; }
  ClockView& clockView() { return *clockView_; }
  // The hidden window whose editor is the clipboard, or null.
  EditorWindow* clipboardWindow() { return clipboard_; }

  std::unique_ptr<MenuBar> createMenuBar(const Rect& bounds) override;
  std::unique_ptr<StatusLine> createStatusLine(const Rect& bounds) override;
  void handleEvent(Event& event) override;
  void changeBounds(const Rect& bounds) override;
  void getEvent(Event& event) override;
  void idle() override;
  void outOfMemory() override;

  // A signal that ends the program came (platform/termination_signal.h): the changed texts
  // have been written to the emergency copies `copies` (full names); this ends the program
  // (default: the terminal is restored, the copies are named on standard error and the signal
  // takes its course).
  std::function<void(int signal, const std::vector<std::string>& copies)> endBySignal;

 protected:
  // The clock shows seconds: the loop waits for input until the next full second.
  int nextIdleTimeout() const override;

 private:
  void insertIndicators();
  void placeIndicators();
  void openClipboard();
  void handleCommand(Event& event);
  void openFile();
  void showClipboard();
  void takeTerminationSignal();

  MemoryView* memoryView_ = nullptr;
  ClockView* clockView_ = nullptr;
  MessageLine* messageLine_ = nullptr;
  EditorWindow* clipboard_ = nullptr;
};

}  // namespace varnel
