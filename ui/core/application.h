// The application: owns the screen, runs the event loop, and holds the desktop, menu bar and
// status line, each built by a replaceable operation. Derived applications replace the
// builders, handleEvent, idle and outOfMemory; their constructor calls init() first.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "ui/core/backend.h"
#include "ui/core/desktop.h"
#include "ui/core/group.h"
#include "ui/core/menu_bar.h"
#include "ui/core/screen.h"
#include "ui/core/status_line.h"

namespace varnel {

class Application : public Group {
 public:
  explicit Application(Backend& backend);
  ~Application() override;

  // The application alive now (one at a time), or null.
  static Application* instance();

  // Builds desktop, status line and menu bar once (run() calls it if nobody did).
  void init();
  // The event loop: runs until CmdQuit is accepted by every view's close check.
  void run();

  Desktop* desktop() const { return desktop_; }
  MenuBar* menuBar() const { return menuBar_; }
  StatusLine* statusLine() const { return statusLine_; }
  Backend& backend() const { return backend_; }

  // --- Replaceable operations
  virtual std::unique_ptr<Desktop> createDesktop(const Rect& bounds);
  virtual std::unique_ptr<MenuBar> createMenuBar(const Rect& bounds);
  virtual std::unique_ptr<StatusLine> createStatusLine(const Rect& bounds);
  // Called whenever no event is pending: the status line follows the enabled commands and a
  // change of them is broadcast (CmdCommandSetChanged).
  virtual void idle();
  // Called when a view cannot be made for want of memory. Default: nothing. While it runs,
  // the views it shows may use the reserve of lowMemoryBytes.
  virtual void outOfMemory();
  // Calls outOfMemory, but not again while it runs.
  void reportOutOfMemory();
  // Quit, DOS shell and window selection by Alt and a digit; the rest goes to the subviews.
  void handleEvent(Event& event) override;

  // --- Windows and dialogs
  // Inserts a window on the desktop if it exists, memory is not low and valid(CmdValid)
  // agrees; returns it, or null (the window is deleted).
  template <class T>
  T* insertWindow(std::unique_ptr<T> window) {
    T* raw = window.get();
    return acceptWindow(std::move(window)) ? raw : nullptr;
  }
  // Runs a dialog modally on the desktop and returns the ending command (CmdCancel at once,
  // after outOfMemory, when memory is low). RunOnRecord (ui/controls/dialog.h) runs one on a
  // record.
  Command executeDialog(View& dialog);

  // --- Events and screen
  void getEvent(Event& event) override;
  void putEvent(const Event& event) override;
  Screen* screen() const override;
  void flush() override;
  Palette palette() const override;
  // Draws every view anew.
  void redraw();
  // Takes the back end's new size.
  void resizeScreen();
  int idleTimeoutMs = 100;
  // How long the loop waits for input before idle runs again (default: idleTimeoutMs).
  virtual int nextIdleTimeout() const { return idleTimeoutMs; }
  // Free heap bytes below which no new window is made (see outOfMemory).
  std::size_t lowMemoryBytes = 4096;

  // --- Outside commands
  // Gives the terminal back and takes it again (the screen is redrawn).
  void suspend();
  void resume();
  // Suspends, shows "Type EXIT to return...", runs `shell` and resumes.
  void dosShell();
  // Runs the command processor (COMSPEC, else SHELL, else /bin/sh) and waits for it; tests
  // replace it.
  std::function<void()> shell;

 private:
  bool acceptWindow(std::unique_ptr<View> window);
  // Free memory is below the reserve (never while the shortage is being reported).
  bool memoryLow() const;
  void updateCursor();
  // Flushes unless more input waits, which would paint over the frame at once.
  void presentUnlessInputWaits();

  Backend& backend_;
  mutable Screen screen_;
  std::deque<Event> pending_;
  Desktop* desktop_ = nullptr;
  MenuBar* menuBar_ = nullptr;
  StatusLine* statusLine_ = nullptr;
  bool initialized_ = false;
  bool idleDue_ = true;  // an event came since idle last ran
  bool reportingOutOfMemory_ = false;
  std::chrono::steady_clock::time_point lastFrame_{};
};

}  // namespace varnel
