// Turns what ncurses delivers (bytes of UTF-8 text, key codes, Escape sequences) into keys.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ui/terminal/term_key.h"
#include "ui/terminal/term_mouse.h"

namespace varnel {

// The next waiting input without blocking: a byte 0-255, an ncurses key code, or
// NoInput when nothing waits.
using ReadWaiting = std::function<int()>;
// The terminfo name of an ncurses key code ("kDC5" for Ctrl-Del).
using KeyNameOf = std::function<std::string(int)>;
// The next byte exactly as the terminal sent it (no key decoding), waiting at most timeoutMs;
// NoInput when none came.
using ReadRaw = std::function<int(int timeoutMs)>;

constexpr int NoInput = -1;
// How long a paste may pause before it counts as ended without its closing sequence.
constexpr int PastePauseMs = 1000;

class KeyDecoder {
 public:
  // Without readRaw a paste is read through `read`.
  KeyDecoder(ReadWaiting read, KeyNameOf name, ReadRaw readRaw = {})
      : read_(std::move(read)), name_(std::move(name)), readRaw_(std::move(readRaw)) {}

  // Decodes the input that begins with `first`, reading the rest of a sequence from
  // what waits. Nothing when the input means no key (invalid UTF-8, a character that
  // code page 437 lacks, an unknown Escape sequence). xterm key sequences that the
  // terminfo lacks are decoded here, and so are SGR mouse reports (no key; see
  // TakeMouseReport) and bracketed pastes (no key; see TakePaste).
  std::optional<TermKey> decode(int first);

  // The text of a bracketed paste that Decode read (code page 437, see PastedText).
  std::optional<std::string> takePaste();

  // A mouse report in SGR form that Decode read, oldest first.
  std::optional<SgrMouseReport> takeMouseReport();

  // Input read ahead but not part of the decoded key: to be handled before new input.
  std::optional<int> takePending();

 private:
  int read();
  std::optional<TermKey> decodeEscape();
  std::optional<TermKey> decodeUtf8Char(int lead);
  std::optional<TermKey> decodeSequence(int introducer);
  void skipX10MouseReport();
  void readPaste();
  int readPasteByte();

  ReadWaiting read_;
  KeyNameOf name_;
  ReadRaw readRaw_;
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

// The bytes between ESC [200~ and ESC [201~ as text: UTF-8 turned into code page 437 (what it
// lacks becomes "?"), every line break (LF, CR LF or a lone CR) made CR LF, every other byte
// (Escape included) kept as text; cut to MaxPasteLength.
std::string PastedText(std::string_view utf8);

// A byte below 128 typed on its own.
std::optional<TermKey> DecodeAsciiByte(int byte);

}  // namespace varnel
