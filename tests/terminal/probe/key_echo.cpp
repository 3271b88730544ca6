// Echoes the events the terminal back end delivers, for the real-terminal smoke test:
// a frame, the last events and the size. Alt-P polls the keyboard directly until
// Escape, Alt-S runs $VARNEL_PROBE_COMMAND outside the screen, Alt-X quits.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <stdexcept>
#include <string>
#include <thread>

#include "ui/terminal/terminal_backend.h"

namespace varnel {
namespace {

constexpr std::uint8_t FrameColor = 0x1F;  // white on blue
constexpr std::uint8_t TextColor = 0x1E;   // yellow on blue

// The fixed order Ctrl, Alt, Shift gives each combination a single spelling for the smoke test to
// look for.
std::string ModifierNames(KeyCode code) {
  std::string text;
  if (code & Key::CtrlBit) text += "Ctrl-";
  if (code & Key::AltBit) text += "Alt-";
  if (code & Key::ShiftBit) text += "Shift-";
  return text;
}

// The names must follow the order of the Key constants from Enter to Right, since the distance
// from Key::Enter is the index. A constant added between them needs its name at the same place, or
// later keys are misnamed.
std::string BaseKeyName(KeyCode base) {
  static const char* const names[] = {"Enter", "Esc",  "Tab",  "Backspace", "Ins",
                                      "Del",   "Home", "End",  "PgUp",      "PgDn",
                                      "Up",    "Down", "Left", "Right"};
  if (base >= Key::F1 && base <= Key::F12) return "F" + std::to_string(base - Key::F1 + 1);
  if (base >= Key::Enter && base <= Key::Right) return names[base - Key::Enter];
  return "char " + std::to_string(base);
}

// In code page 437, e.g. "key Ctrl-F9", "key Alt-char 88", "key char 132 types \x84".
std::string Describe(const KeyEvent& key) {
  std::string text = "key " + ModifierNames(key.code) + BaseKeyName(BaseKey(key.code));
  // The character goes in as its single code page byte, not as UTF-8, because Write puts one byte
  // in each cell.
  if (key.ch != 0) text += " types " + std::string(1, static_cast<char>(key.ch));
  return text;
}

std::string Describe(const Event& event) {
  if (event.what == Ev::KeyDown) return Describe(event.key);
  const MouseEvent& mouse = event.mouse;
  const std::string where = std::to_string(mouse.where.x) + "," + std::to_string(mouse.where.y);
  if (event.what == Ev::MouseDown) {
    return "mouse down " + where + (mouse.doubleClick ? " double" : "");
  }
  if (event.what == Ev::MouseUp) return "mouse up " + where;
  if (event.what == Ev::MouseMove) return "mouse drag " + where;
  if (event.what == Ev::MouseWheel) return (mouse.wheel < 0 ? "wheel up " : "wheel down ") + where;
  return "event " + std::to_string(event.what);
}

void Write(Screen& screen, int x, int y, const std::string& text) {
  // The cast keeps bytes above 127, such as 0x84, from turning negative where char is signed.
  for (char c : text) screen.put(x++, y, {static_cast<std::uint8_t>(c), TextColor});
}

// Corners are tested before edges, because a corner cell lies on two edges and would otherwise get
// a straight line.
std::uint8_t FrameChar(int x, int y, int width, int height) {
  const bool left = x == 0, right = x == width - 1, top = y == 0, bottom = y == height - 1;
  if (top && left) return 0xC9;
  if (top && right) return 0xBB;
  if (bottom && left) return 0xC8;
  if (bottom && right) return 0xBC;
  if (top || bottom) return 0xCD;
  if (left || right) return 0xBA;
  return ' ';
}

// Repaints the whole screen each time, so nothing of lines that moved up or dropped out remains.
// The frame goes first, as the title is written over its top row.
void Draw(Screen& screen, const std::deque<std::string>& lines) {
  for (int y = 0; y < screen.height(); ++y) {
    for (int x = 0; x < screen.width(); ++x) {
      screen.put(x, y, {FrameChar(x, y, screen.width(), screen.height()), FrameColor});
    }
  }
  Write(screen, 2, 0, " Tastenprobe - Alt-X beendet ");
  Write(screen, 2, 1,
        "size " + std::to_string(screen.width()) + "x" + std::to_string(screen.height()));
  int y = 2;
  // Starts below the title and size rows; Run keeps the list short enough to leave the bottom
  // border alone.
  for (const auto& line : lines) Write(screen, 2, y++, line);
}

// Like a long job that watches for Escape: bounded, so a lost key cannot hang the test.
std::string PollForEscape(Backend& backend) {
  // 1000 tries 10 ms apart give up after about ten seconds. Other keys polled meanwhile are
  // discarded.
  for (int tries = 0; tries < 1000; ++tries) {
    if (backend.pollKey() == KeyEscape) return "poll saw Escape";
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return "poll saw no Escape";
}

std::string RunOutside(Backend& backend) {
  const char* command = std::getenv("VARNEL_PROBE_COMMAND");
  // The screen is given up before the command runs and taken back before the next present.
  backend.suspend();
  // Falls back to "true" because system(nullptr) runs nothing and only tells whether a shell
  // exists.
  const int status = std::system(command != nullptr ? command : "true");
  backend.resume();
  // This is the raw result of std::system, not the exit code: on Linux a command that exits with 1
  // shows as 256.
  return "resumed after status " + std::to_string(status);
}

int Run() {
  TerminalBackend backend;
  Screen screen(backend.size().x, backend.size().y);
  std::deque<std::string> lines;
  for (;;) {
    Draw(screen, lines);
    backend.present(screen);
    const auto event = backend.waitEvent(500);
    // Half a second without an event only leads to another redraw.
    if (!event) continue;
    if (event->isKey(Alt('X'))) return 0;
    if (event->isKey(Alt('P'))) {
      lines.push_back("polling");
      // Drawn here as well, because PollForEscape blocks the loop and "polling" would otherwise
      // appear only after it had ended.
      Draw(screen, lines);
      backend.present(screen);
      lines.push_back(PollForEscape(backend));
    } else if (event->isKey(Alt('S'))) {
      lines.push_back(RunOutside(backend));
    } else if (event->isBroadcast(CmdScreenResized)) {
      // The Screen does not follow the terminal by itself; until this call Draw works with the old
      // size.
      screen.resize(backend.size().x, backend.size().y);
      lines.push_back("resize " + std::to_string(screen.width()) + "x" +
                      std::to_string(screen.height()));
    } else {
      lines.push_back(Describe(*event));
    }
    // Title, size and bottom border take three rows, so 24 rows hold 21 lines and the oldest go
    // first. With fewer than three rows the limit is negative, and the empty check keeps pop_front
    // off an empty list.
    while (!lines.empty() && static_cast<int>(lines.size()) > screen.height() - 3) {
      lines.pop_front();
    }
  }
}

}  // namespace
}  // namespace varnel

int main() {
  try {
    return varnel::Run();
  } catch (const std::exception& error) {
    // By now the exception has left Run and its TerminalBackend is destroyed, so the message is
    // printed after the back end's cleanup.
    std::fprintf(stderr, "term-probe: %s\n", error.what());
    return 1;
  }
}
