// The real terminal through ncursesw: code page 437 cells out, keys and mouse in.
#pragma once

#include <termios.h>

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/key_poll.h"
#include "ui/core/screen.h"
#include "ui/terminal/frame_writer.h"
#include "ui/terminal/glyph_map.h"
#include "ui/terminal/key_decoder.h"
#include "ui/terminal/term_key.h"
#include "ui/terminal/term_mouse.h"
#include "ui/terminal/terminal_charset.h"

namespace varnel {

struct TermResize {
  int width = 0;
  int height = 0;
};

// A bracketed paste: code page 437 text (see PastedText).
struct TermPaste {
  std::string text;
};

using TermInput = std::variant<TermKey, TermMouse, TermResize, TermPaste>;

// Owns the terminal from construction to destruction (or to exit()); only one may exist.
class CursesTerminal : public KeyPoll {
 public:
  // Follows the locale's character set. Throws std::runtime_error when standard input and
  // output are not a terminal, or on one ncurses does not know or that cannot place the cursor.
  CursesTerminal();
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }

  // Sets one cell; it reaches the terminal at the next flush, and only if it changed.
  void put(int x, int y, std::uint8_t ch, std::uint8_t attribute);
  void setCursor(int x, int y, bool visible, bool block = false);
  void flush();

  // The next input, waiting at most timeoutMs (blocking, no busy loop); nothing on
  // timeout or when what arrived means no key. After a resize every cell counts
  // as changed.
  std::optional<TermInput> wait(int timeoutMs);
  // Input is waiting for wait: kept events, input read ahead, or bytes on the terminal not read
  // yet.
  bool inputWaiting() const;

  // The key waiting now, or nothing; mouse reports are dropped, pastes and a resize are kept
  // for Wait. Escape is KeyEscape, a character its code, other keys 0. Every key but Escape
  // is also kept for Wait, which delivers it after what came before.
  std::optional<int> pollKey() override;

  // Hands text to the terminal's clipboard (OSC 52); terminals that do not take it ignore it.
  void copyToClipboard(std::string_view cp437Text);

  // Gives the terminal back to the shell (an outside command runs) and takes it
  // again; every cell is written again afterwards.
  void suspend();
  void resume();

 private:
  int read(int timeoutMs);
  std::optional<TermInput> translate(int code);
  std::vector<TermMouse> readMouse();
  std::vector<TermMouse> decodedMouse();
  void enqueue(const std::vector<TermMouse>& events);
  std::optional<TermInput> takeQueued();
  void takeSize();
  void arm();
  void takeTerminal();
  void followStop();

  termios normalModes_{};
  int width_ = 0;
  int height_ = 0;
  TerminalCharset charset_;
  std::optional<FrameWriter> writer_;  // from when the terminal is set up
  std::vector<Cell> wanted_;
  ShownCells shown_;
  CursorState cursor_;
  KeyDecoder decoder_;
  MouseTracker mouse_;
  std::deque<TermInput> queued_;  // further events of one mouse report, polled keys
  bool resizePending_ = false;
};

}  // namespace varnel
