// The framework's back end on a real terminal.
#pragma once

#include "ui/core/backend.h"
#include "ui/terminal/curses_terminal.h"

namespace varnel {

class TerminalBackend : public Backend {
 public:
  // Throws std::runtime_error when not run on a terminal.
  TerminalBackend() = default;

  Point size() const override { return {terminal_.width(), terminal_.height()}; }
  void present(Screen& screen) override;
  // A negative timeout waits until an event arrives.
  std::optional<Event> waitEvent(int timeoutMs) override;
  bool inputWaiting() override { return terminal_.inputWaiting(); }
  std::optional<int> pollKey() override { return terminal_.pollKey(); }
  void copyToSystemClipboard(std::string_view cp437Text) override {
    terminal_.copyToClipboard(cp437Text);
  }
  void suspend() override { terminal_.suspend(); }
  void resume() override;

 private:
  CursesTerminal terminal_;
  bool presentAll_ = false;
};

}  // namespace varnel
