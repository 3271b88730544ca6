// Turns what ncurses delivers (bytes of text in the terminal's character set, key codes, Escape
// sequences) into keys.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/terminal/term_key.h"
#include "ui/terminal/term_mouse.h"
#include "ui/terminal/terminal_charset.h"

namespace varnel {

// The next waiting input without blocking: a byte 0-255, an ncurses key code, or
// NoInput when nothing waits.
using ReadWaiting = std::function<int()>;
// The terminfo name of an ncurses key code ("kDC5" for Ctrl-Del).
using KeyNameOf = std::function<std::string(int)>;
// The bytes waiting, exactly as the terminal sent them (no key decoding), waiting at most
// timeoutMs for the first; empty when none came.
using ReadChunk = std::function<std::string(int timeoutMs)>;

constexpr int NoInput = -1;
// How long a paste may pause before it counts as ended without its closing sequence.
constexpr int PastePauseMs = 1000;
// How long the rest of a key sequence or character begun may lag behind (a slow line splits them).
constexpr int SequenceLagMs = 100;

class KeyDecoder {
 public:
  // Text is taken in `charset`. Without readChunk a paste is read through `read`, byte by byte,
  // and the rest of a sequence or character must be waiting already.
  KeyDecoder(ReadWaiting read, KeyNameOf name, ReadChunk readChunk = {},
             TerminalCharset charset = TerminalCharset())
      : read_(std::move(read)),
        name_(std::move(name)),
        readChunk_(std::move(readChunk)),
        charset_(charset) {}

  // Decodes the input that begins with `first`, reading the rest of a sequence from
  // what waits. Nothing when the input means no key (bytes that are no character in the
  // terminal's set, an unknown Escape sequence); a character that code page 437 lacks is "?". xterm
  // key sequences that the terminfo lacks are decoded here, and so are SGR mouse reports (no key;
  // see TakeMouseReport) and bracketed pastes (no key; see TakePaste).
  std::optional<TermKey> decode(int first);

  // The text of a bracketed paste that Decode read (code page 437, see PastedText).
  std::optional<std::string> takePaste();

  // A mouse report in SGR form that Decode read, oldest first.
  std::optional<SgrMouseReport> takeMouseReport();

  // Input read ahead but not part of the decoded key: to be handled before new input.
  std::optional<int> takePending();
  bool hasPending() const { return !pending_.empty(); }

 private:
  int read();
  int readRest();
  std::optional<TermKey> decodeEscape();
  std::optional<TermKey> decodeChar(int lead);
  std::optional<TermKey> decodeSequence(int introducer);
  void skipX10MouseReport();
  void readPaste();
  std::string readPasteChunk(std::vector<int>& keyCodes);

  ReadWaiting read_;
  KeyNameOf name_;
  ReadChunk readChunk_;
  TerminalCharset charset_;
  std::optional<std::string> paste_;
  std::deque<int> pending_;
  std::deque<SgrMouseReport> mouseReports_;
};

// Key codes of ncurses (KEY_F(29), KEY_SDC, extended keys by name) as keys.
std::optional<TermKey> DecodeKeyCode(int code, const std::string& name);

// The xterm key sequence ESC [ parameters final ("1;5A" 'A' is Ctrl-Up, "3;2" '~'
// Shift-Del); nothing for other sequences.
std::optional<TermKey> DecodeCsi(std::string_view parameters, int final);

// The SGR mouse report ESC [ < code;column;row M or m.
std::optional<SgrMouseReport> DecodeSgrMouse(std::string_view parameters, int final);

// The bytes between ESC [200~ and ESC [201~ as text: the terminal's characters turned into code
// page 437 (what it lacks becomes "?"), every line break (LF, CR LF or a lone CR) made CR LF,
// every other byte (Escape included) kept as text; cut to MaxPasteLength.
std::string PastedText(std::string_view bytes, const TerminalCharset& charset = TerminalCharset());

// A byte below 128 typed on its own.
std::optional<TermKey> DecodeAsciiByte(int byte);

}  // namespace varnel
