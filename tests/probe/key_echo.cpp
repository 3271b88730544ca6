// Echoes what the terminal back end reads, for the real-terminal smoke test:
// a frame, the last keys, mouse reports and the size. Alt-X quits.
#include <cstdio>
#include <deque>
#include <stdexcept>
#include <string>
#include <variant>

#include "platform/cp437.h"
#include "ui/terminal/curses_terminal.h"

namespace varnel {
namespace {

constexpr std::uint8_t Frame = 0x1F;  // white on blue
constexpr std::uint8_t Text = 0x1E;   // yellow on blue

std::string Modifiers(std::uint8_t modifiers) {
  std::string text;
  if (modifiers & ModCtrl) text += "Ctrl-";
  if (modifiers & ModAlt) text += "Alt-";
  if (modifiers & ModShift) text += "Shift-";
  return text;
}

// The key in code page 437, e.g. "Ctrl-F9", "Alt-x", "char 132 \x84".
std::string Describe(const TermKey& key) {
  // Indexed by the numeric value of the key code, so the order must follow TermKeyCode, and a new
  // code needs its entry at the same position. Function and Char return on their own paths, before
  // or after the lookup is passed over.
  static const char* const names[] = {"",     "",      "Up",        "Down", "Left", "Right",
                                      "Home", "End",   "PgUp",      "PgDn", "Ins",  "Del",
                                      "Tab",  "Enter", "Backspace", "Esc"};
  std::string text = Modifiers(key.modifiers);
  if (key.code == TermKeyCode::Function) return text + "F" + std::to_string(key.function);
  if (key.code != TermKeyCode::Char) return text + names[static_cast<int>(key.code)];
  // The character is appended as a raw byte, not converted to UTF-8, because Write puts one byte
  // into each cell.
  return text + "char " + std::to_string(key.ch) + " " + std::string(1, char(key.ch));
}

std::string Describe(const TermMouse& mouse) {
  static const char* const kinds[] = {"down", "up", "drag", "wheel up", "wheel down"};
  std::string text = std::string("mouse ") + kinds[static_cast<int>(mouse.kind)] + " " +
                     std::to_string(mouse.x) + "," + std::to_string(mouse.y);
  return mouse.doubleClick ? text + " double" : text;
}

// Goes one column right per byte and does no clipping or wrapping of its own.
void Write(CursesTerminal& terminal, int x, int y, const std::string& text, std::uint8_t attr) {
  for (char c : text) terminal.Put(x++, y, static_cast<std::uint8_t>(c), attr);
}

// Repaints every cell on each call, so nothing remains of longer lines or of an earlier size. The
// frame goes first because the title is written over its top edge.
void Draw(CursesTerminal& terminal, const std::deque<std::string>& lines) {
  const int width = terminal.Width();
  const int height = terminal.Height();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool edgeX = x == 0 || x == width - 1;
      const bool edgeY = y == 0 || y == height - 1;
      // Corners are decided before edges, since a corner cell satisfies both edge tests.
      const std::uint8_t ch = edgeX && edgeY
                                  ? (y == 0 ? (x == 0 ? 0xC9 : 0xBB) : (x == 0 ? 0xC8 : 0xBC))
                              : edgeY ? 0xCD
                              : edgeX ? 0xBA
                                      : ' ';
      terminal.Put(x, y, ch, Frame);
    }
  }
  Write(terminal, 2, 0, " Tastenprobe - Alt-X beendet ", Text);
  Write(terminal, 2, 1, "size " + std::to_string(width) + "x" + std::to_string(height), Text);
  int y = 2;
  for (const auto& line : lines) Write(terminal, 2, y++, line, Text);
  terminal.SetCursor(0, 0, false);
  terminal.Flush();
}

// The modifiers must equal Alt exactly: Alt-Shift-X or Ctrl-Alt-X is echoed like other keys. Both
// letter cases are accepted.
bool IsAltX(const TermInput& input) {
  const auto* key = std::get_if<TermKey>(&input);
  return key && key->code == TermKeyCode::Char && key->modifiers == ModAlt &&
         (key->ch == 'x' || key->ch == 'X');
}

// Redraws after each input and not on a timeout: an empty result after the wait just starts the
// next one. Alt-X is tested before the input is described, so it ends the loop without being
// listed.
int Run() {
  CursesTerminal terminal;
  std::deque<std::string> lines;
  Draw(terminal, lines);
  for (;;) {
    const auto input = terminal.Wait(500);
    if (!input) continue;
    if (IsAltX(*input)) return 0;
    std::string line;
    if (const auto* key = std::get_if<TermKey>(&*input)) line = "key " + Describe(*key);
    if (const auto* mouse = std::get_if<TermMouse>(&*input)) line = Describe(*mouse);
    if (const auto* size = std::get_if<TermResize>(&*input)) {
      line = "resize " + std::to_string(size->width) + "x" + std::to_string(size->height);
    }
    lines.push_back(line);
    // Lines start at row 2 and the last row is the frame, which leaves height - 3 rows: 21 on a
    // screen of 24. Below a height of 3 the limit is negative, so the size is compared as a signed
    // number and the empty check ends the loop.
    while (!lines.empty() && static_cast<int>(lines.size()) > terminal.Height() - 3) {
      lines.pop_front();
    }
    Draw(terminal, lines);
  }
}

}  // namespace
}  // namespace varnel

int main() {
  try {
    return varnel::Run();
  } catch (const std::exception& error) {
    // Unwinding has already destroyed the terminal object in Run, so the message is printed after
    // its destructor has finished.
    std::fprintf(stderr, "term-probe: %s\n", error.what());
    return 1;
  }
}
