#include "ui/terminal/terminal_backend.h"

#include <chrono>

#include "platform/termination_signal.h"
#include "ui/terminal/event_mapping.h"

namespace varnel {
namespace {

Event ToEvent(const TermInput& input) {
  if (const auto* key = std::get_if<TermKey>(&input)) return ToEvent(*key);
  if (const auto* mouse = std::get_if<TermMouse>(&input)) return ToEvent(*mouse);
  if (const auto* paste = std::get_if<TermPaste>(&input)) return Event::pasted(paste->text);
  return Event::broadcast(CmdScreenResized);
}

}  // namespace

void TerminalBackend::present(Screen& screen) {
  if (presentAll_) screen.invalidate();
  presentAll_ = false;
  screen.forEachChange(
      [this](int x, int y, Cell cell) { terminal_.put(x, y, cell.ch, cell.attribute); });
  screen.markPresented();
  const CursorState& cursor = screen.cursor();
  terminal_.setCursor(cursor.position.x, cursor.position.y, cursor.visible, cursor.block);
  terminal_.flush();
}

std::optional<Event> TerminalBackend::waitEvent(int timeoutMs) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (int wait = timeoutMs;;) {
    // A signal that ends the program is taken up at once, not when the time is up.
    if (TerminationSignalPending()) return std::nullopt;
    if (auto input = terminal_.wait(wait)) return ToEvent(*input);
    if (timeoutMs < 0) continue;
    // Input that meant nothing (a dropped sequence) came before the time was up.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return std::nullopt;
    wait = static_cast<int>(left.count());
  }
}

void TerminalBackend::resume() {
  terminal_.resume();
  presentAll_ = true;
}

}  // namespace varnel
