#include "ui/terminal/key_decoder.h"

#include <curses.h>

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "ui/core/event.h"
#include "ui/terminal/paste_collector.h"

namespace varnel {
namespace {

constexpr int Escape = 27;
constexpr int MaxSequenceLength = 32;
constexpr std::string_view PasteStart = "200";  // ESC [ 200 ~
// Room for MaxPasteLength characters of four UTF-8 bytes each; the rest is read and dropped.
constexpr std::size_t MaxPasteBytes = 4 * MaxPasteLength;

TermKey WithModifiers(TermKey key, std::uint8_t modifiers) {
  // Adds to the modifiers the key already has: Alt before a Shift-Tab gives Alt+Shift+Tab.
  key.modifiers |= modifiers;
  return key;
}

bool IsKeyCode(int code) {
  return code >= KEY_MIN;
}
bool IsByte(int code) {
  return code >= 0 && code <= 0xFF;
}

// F13 to F60 are F1 to F12 with Shift, Ctrl, Ctrl+Shift, Alt, Alt+Shift.
std::optional<TermKey> DecodeFunctionKey(int number) {
  constexpr std::array<std::uint8_t, 5> groups = {ModShift, ModCtrl, ModCtrl | ModShift, ModAlt,
                                                  ModAlt | ModShift};
  // F29 gives group 28 / 12 = 2 and base 28 % 12 + 1 = 5, so groups[1] makes it Ctrl+F5. F61 to
  // F63 fall into the last group, Alt+Shift.
  const int group = (number - 1) / 12;
  const int base = (number - 1) % 12 + 1;
  if (group == 0) return FunctionKey(base, 0);
  if (group > static_cast<int>(groups.size())) return std::nullopt;
  return FunctionKey(base, groups[group - 1]);
}

// The xterm modifier parameter 2 to 8 is one more than Shift=1, Alt=2, Ctrl=4 added up.
std::optional<std::uint8_t> XtermModifiers(int parameter) {
  if (parameter < 1 || parameter > 8) return std::nullopt;
  // 6 gives bits 5 = 1 + 4, Shift and Ctrl. 1 gives no modifiers, which is what DecodeCsi() relies
  // on for a missing parameter.
  const int bits = parameter - 1;
  std::uint8_t modifiers = 0;
  if (bits & 1) modifiers |= ModShift;
  if (bits & 2) modifiers |= ModAlt;
  if (bits & 4) modifiers |= ModCtrl;
  return modifiers;
}

// Extended terminfo keys: a cursor-key prefix and the xterm modifier digit; no
// digit means Shift.
std::optional<TermKey> DecodeExtendedName(std::string_view name) {
  constexpr std::array<std::pair<std::string_view, TermKeyCode>, 10> prefixes = {{
      {"kUP", TermKeyCode::Up},
      {"kDN", TermKeyCode::Down},
      {"kLFT", TermKeyCode::Left},
      {"kRIT", TermKeyCode::Right},
      {"kHOM", TermKeyCode::Home},
      {"kEND", TermKeyCode::End},
      {"kIC", TermKeyCode::Insert},
      {"kDC", TermKeyCode::Delete},
      {"kNXT", TermKeyCode::PageDown},
      {"kPRV", TermKeyCode::PageUp},
  }};
  for (auto [prefix, code] : prefixes) {
    if (!name.starts_with(prefix)) continue;
    std::string_view rest = name.substr(prefix.size());
    if (rest.empty()) return NamedKey(code, ModShift);
    // The check for 2 to 8 also makes the dereference below valid, as XtermModifiers() has a value
    // for each of these. kDC5 is Ctrl-Del.
    if (rest.size() != 1 || rest[0] < '2' || rest[0] > '8') return std::nullopt;
    return NamedKey(code, *XtermModifiers(rest[0] - '0'));
  }
  return std::nullopt;
}

// Keys that end in a letter: CSI 1;5A is Ctrl-Up, SS3 A is Up.
std::optional<TermKey> LetterKey(int final) {
  switch (final) {
    case 'A':
      return NamedKey(TermKeyCode::Up);
    case 'B':
      return NamedKey(TermKeyCode::Down);
    case 'C':
      return NamedKey(TermKeyCode::Right);
    case 'D':
      return NamedKey(TermKeyCode::Left);
    case 'H':
      return NamedKey(TermKeyCode::Home);
    case 'F':
      return NamedKey(TermKeyCode::End);
    case 'P':
      return FunctionKey(1, 0);
    case 'Q':
      return FunctionKey(2, 0);
    case 'R':
      return FunctionKey(3, 0);
    case 'S':
      return FunctionKey(4, 0);
    case 'Z':
      return NamedKey(TermKeyCode::Tab, ModShift);
    default:
      return std::nullopt;
  }
}

// Keys that end in a tilde: CSI 3;5~ is Ctrl-Del, CSI 20~ is F9.
std::optional<TermKey> TildeKey(int number) {
  switch (number) {
    case 1:
    case 7:
      return NamedKey(TermKeyCode::Home);
    case 2:
      return NamedKey(TermKeyCode::Insert);
    case 3:
      return NamedKey(TermKeyCode::Delete);
    case 4:
    case 8:
      return NamedKey(TermKeyCode::End);
    case 5:
      return NamedKey(TermKeyCode::PageUp);
    case 6:
      return NamedKey(TermKeyCode::PageDown);
    default:
      break;
  }
  // The numbering has gaps at 16 and 22, so the position counts, not the number: 17 stands at
  // index 5 and is F6.
  constexpr std::array<int, 12> functionNumbers = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24};
  for (std::size_t i = 0; i < functionNumbers.size(); ++i) {
    if (functionNumbers[i] == number) return FunctionKey(static_cast<int>(i) + 1, 0);
  }
  return std::nullopt;
}

// Numbers separated by ';' into `numbers`, which hold the defaults of missing ones;
// false for other characters, too many numbers or ones beyond 9999.
bool ParseNumbers(std::string_view text, std::span<int> numbers) {
  std::size_t index = 0;
  bool given = false;
  for (char c : text) {
    if (c == ';') {
      // More fields than the caller has room for make the whole text invalid. Numbers already
      // stored stay changed, so the span is of use only after true.
      if (++index == numbers.size()) return false;
      given = false;
    } else if (c >= '0' && c <= '9' && (!given || numbers[index] < 1000)) {
      // The first digit of a field replaces the default and later ones extend it. With defaults 1
      // and 1, ";5" leaves 1 and 5. A fourth digit is taken while the value is below 1000, which
      // limits it to 9999.
      numbers[index] = given ? numbers[index] * 10 + (c - '0') : c - '0';
      given = true;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<TermKey> DecodeKeyCode(int code, const std::string& name) {
  if (code >= KEY_F(1) && code <= KEY_F(63)) return DecodeFunctionKey(code - KEY_F0);
  switch (code) {
    case KEY_UP:
      return NamedKey(TermKeyCode::Up);
    case KEY_DOWN:
      return NamedKey(TermKeyCode::Down);
    case KEY_LEFT:
      return NamedKey(TermKeyCode::Left);
    case KEY_RIGHT:
      return NamedKey(TermKeyCode::Right);
    case KEY_HOME:
    // The corner keys of the numeric keypad count as the navigation keys printed on them.
    case KEY_A1:
      return NamedKey(TermKeyCode::Home);
    case KEY_END:
    case KEY_C1:
      return NamedKey(TermKeyCode::End);
    case KEY_PPAGE:
    case KEY_A3:
      return NamedKey(TermKeyCode::PageUp);
    case KEY_NPAGE:
    case KEY_C3:
      return NamedKey(TermKeyCode::PageDown);
    case KEY_IC:
      return NamedKey(TermKeyCode::Insert);
    case KEY_DC:
      return NamedKey(TermKeyCode::Delete);
    case KEY_BACKSPACE:
      return NamedKey(TermKeyCode::Backspace);
    case KEY_ENTER:
      return NamedKey(TermKeyCode::Enter);
    case KEY_BTAB:
      return NamedKey(TermKeyCode::Tab, ModShift);
    // The scroll keys are what many terminal descriptions call Shift with the up and down arrows.
    case KEY_SR:
      return NamedKey(TermKeyCode::Up, ModShift);
    case KEY_SF:
      return NamedKey(TermKeyCode::Down, ModShift);
    case KEY_SLEFT:
      return NamedKey(TermKeyCode::Left, ModShift);
    case KEY_SRIGHT:
      return NamedKey(TermKeyCode::Right, ModShift);
    case KEY_SHOME:
      return NamedKey(TermKeyCode::Home, ModShift);
    case KEY_SEND:
      return NamedKey(TermKeyCode::End, ModShift);
    case KEY_SIC:
      return NamedKey(TermKeyCode::Insert, ModShift);
    case KEY_SDC:
      return NamedKey(TermKeyCode::Delete, ModShift);
    case KEY_SPREVIOUS:
      return NamedKey(TermKeyCode::PageUp, ModShift);
    case KEY_SNEXT:
      return NamedKey(TermKeyCode::PageDown, ModShift);
    default:
      // ncurses assigns the codes of extended keys at run time, so only their names can identify
      // them.
      return DecodeExtendedName(name);
  }
}

std::optional<TermKey> DecodeCsi(std::string_view parameters, int final) {
  // Missing parameters count as 1: a bare CSI A is Up without modifiers. "3;5" with '~' gives 3
  // for Delete and 5 for Ctrl.
  std::array<int, 2> numbers = {1, 1};
  if (!ParseNumbers(parameters, numbers)) return std::nullopt;
  const auto modifiers = XtermModifiers(numbers[1]);
  if (!modifiers) return std::nullopt;
  const auto key = final == '~' ? TildeKey(numbers[0]) : LetterKey(final);
  if (!key) return std::nullopt;
  return WithModifiers(*key, *modifiers);
}

std::optional<SgrMouseReport> DecodeSgrMouse(std::string_view parameters, int final) {
  if (!parameters.starts_with('<') || (final != 'M' && final != 'm')) return std::nullopt;
  std::array<int, 3> numbers = {0, 1, 1};
  if (!ParseNumbers(parameters.substr(1), numbers)) return std::nullopt;
  // "<0;10;5" gives button 0, column 10, row 5. The final letter tells press or motion (M) from
  // release (m).
  return SgrMouseReport{numbers[0], numbers[1], numbers[2], final == 'm'};
}

std::string PastedText(std::string_view bytes, const TerminalCharset& charset) {
  const std::string text = charset.toCp437(bytes);
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size() && out.size() < MaxPasteLength; ++i) {
    const char ch = text[i];
    if (ch == '\r' || ch == '\n') {
      if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += "\r\n";
    } else {
      out += ch;
    }
  }
  if (out.size() > MaxPasteLength) out.resize(MaxPasteLength);
  return out;
}

std::optional<TermKey> DecodeAsciiByte(int byte) {
  // Tab, Enter and Backspace come first because their bytes also lie in the Ctrl range below: 9
  // would otherwise be Ctrl-I.
  switch (byte) {
    case '\t':
      return NamedKey(TermKeyCode::Tab);
    case '\r':
    case '\n':
      return NamedKey(TermKeyCode::Enter);
    case '\b':
    case 127:
      return NamedKey(TermKeyCode::Backspace);
    case Escape:
      return NamedKey(TermKeyCode::Escape);
    default:
      break;
  }
  // Byte 3 becomes 'A' + 2 = 'C' with Ctrl.
  if (byte >= 1 && byte <= 26) return CharKey('A' + byte - 1, ModCtrl);
  if (byte >= 32 && byte < 127) return CharKey(byte);
  return std::nullopt;
}

std::optional<TermKey> KeyDecoder::decode(int first) {
  if (IsKeyCode(first)) return DecodeKeyCode(first, name_(first));
  if (first == Escape) return decodeEscape();
  if (first >= 0x80 && first <= 0xFF) return decodeChar(first);
  return DecodeAsciiByte(first);
}

std::optional<SgrMouseReport> KeyDecoder::takeMouseReport() {
  if (mouseReports_.empty()) return std::nullopt;
  const SgrMouseReport report = mouseReports_.front();
  mouseReports_.pop_front();
  return report;
}

std::optional<std::string> KeyDecoder::takePaste() {
  std::optional<std::string> paste = std::move(paste_);
  paste_.reset();
  return paste;
}

std::optional<int> KeyDecoder::takePending() {
  if (pending_.empty()) return std::nullopt;
  const int code = pending_.front();
  pending_.pop_front();
  return code;
}

int KeyDecoder::read() {
  if (auto code = takePending()) return *code;
  return read_();
}

// The next input of a sequence or character begun: when none waits yet, what the terminal sends
// within SequenceLagMs.
int KeyDecoder::readRest() {
  if (const int code = read(); code != NoInput || !readChunk_) return code;
  for (const char ch : readChunk_(SequenceLagMs))
    pending_.push_back(static_cast<unsigned char>(ch));
  return read();
}

// Escape alone, Alt plus the key that follows at once, or a sequence that ncurses
// did not recognise (dropped).
std::optional<TermKey> KeyDecoder::decodeEscape() {
  const int next = read();
  if (next == NoInput) return NamedKey(TermKeyCode::Escape);
  if (next == Escape || next == KEY_MOUSE || next == KEY_RESIZE) {
    pending_.push_front(next);
    return NamedKey(TermKeyCode::Escape);
  }
  std::optional<TermKey> key;
  if (next == '[' || next == 'O') {
    const int after = read();
    if (after == NoInput) return CharKey(next, ModAlt);
    pending_.push_front(after);
    return decodeSequence(next);
  }
  if (IsKeyCode(next)) {
    key = DecodeKeyCode(next, name_(next));
  } else if (next >= 0x80 && next <= 0xFF) {
    key = decodeChar(next);
  } else {
    key = DecodeAsciiByte(next);
  }
  if (!key) return std::nullopt;
  return WithModifiers(*key, ModAlt);
}

// Reads the rest of a sequence ncurses did not recognise: CSI parameter and
// intermediate bytes up to a final byte, or the one byte that ends SS3.
std::optional<TermKey> KeyDecoder::decodeSequence(int introducer) {
  if (introducer == 'O') return LetterKey(read());
  std::string parameters;
  for (int length = 0; length < MaxSequenceLength; ++length) {
    const int code = readRest();
    if (code >= 0x20 && code <= 0x3F) {
      parameters += static_cast<char>(code);
    } else if (code >= 0x40 && code <= 0x7E) {
      if (auto report = DecodeSgrMouse(parameters, code)) mouseReports_.push_back(*report);
      if (parameters.empty() && code == 'M') skipX10MouseReport();
      if (parameters == PasteStart && code == '~') {
        readPaste();
        return std::nullopt;
      }
      return DecodeCsi(parameters, code);
    } else {
      if (code != NoInput) pending_.push_front(code);
      return std::nullopt;
    }
  }
  return std::nullopt;
}

// ESC [ M and three bytes (button, column, row) in the old form that ncurses
// did not claim: dropped whole so that its bytes do not arrive as typing.
void KeyDecoder::skipX10MouseReport() {
  for (int i = 0; i < 3; ++i) {
    const int code = readRest();
    if (code < 0x20 || code > 0xFF) {
      if (code != NoInput) pending_.push_front(code);
      return;
    }
  }
}

// The next bytes of a paste. Read through `read`, key codes that come meanwhile (a resize
// ncurses reports) are kept in keyCodes.
std::string KeyDecoder::readPasteChunk(std::vector<int>& keyCodes) {
  if (readChunk_) return readChunk_(PastePauseMs);
  for (int code; (code = read_()) != NoInput;) {
    if (IsByte(code)) return std::string(1, static_cast<char>(code));
    keyCodes.push_back(code);
  }
  return {};
}

// The paste's bytes up to ESC [201~ (or a pause without it), none of them read as keys, only
// the first MaxPasteBytes of them kept: a huge paste is skipped as fast as it arrives. Key
// codes that came meanwhile and the input after the paste are handled next.
void KeyDecoder::readPaste() {
  PasteCollector paste(MaxPasteBytes);
  std::vector<int> keyCodes;
  std::string ahead;
  while (const auto code = takePending()) {
    if (IsByte(*code)) {
      ahead += static_cast<char>(*code);
    } else {
      keyCodes.push_back(*code);
    }
  }
  for (bool closed = paste.add(ahead); !closed;) {
    const std::string chunk = readPasteChunk(keyCodes);
    if (chunk.empty()) {
      paste.finish();
      break;
    }
    closed = paste.add(chunk);
  }
  pending_.assign(keyCodes.begin(), keyCodes.end());
  for (const char ch : paste.after()) pending_.push_back(static_cast<unsigned char>(ch));
  paste_ = PastedText(paste.bytes(), charset_);
}

// A character in the terminal's set, its bytes read as they come; "?" for one that code page
// 437 lacks. Bytes that are no character mean no key, and what broke off the character is
// handled next.
std::optional<TermKey> KeyDecoder::decodeChar(int lead) {
  std::string bytes(1, static_cast<char>(lead));
  for (;;) {
    char32_t ch = 0;
    switch (charset_.decode(bytes, ch)) {
      case TerminalCharset::Step::Char:
        return CharKey(UnicodeToCp437(ch).value_or('?'));
      case TerminalCharset::Step::Invalid:
        if (bytes.size() > 1) pending_.push_front(static_cast<unsigned char>(bytes.back()));
        return std::nullopt;
      case TerminalCharset::Step::More:
        break;
    }
    const int code = readRest();
    if (!IsByte(code)) {
      if (code != NoInput) pending_.push_front(code);
      return std::nullopt;
    }
    bytes += static_cast<char>(code);
  }
}

}  // namespace varnel
