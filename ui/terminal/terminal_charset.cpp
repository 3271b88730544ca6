/*
 * Converts between the terminal's bytes, Unicode and code page 437. The UTF-8 and ASCII kinds go
 * through the project's own UTF-8 functions, and the remaining kind through the C library's
 * multibyte calls, which follow the current locale. No conversion state outlives a call, so decode
 * must be given a character's bytes from its first one each time.
 */
#include "ui/terminal/terminal_charset.h"

#include <langinfo.h>

#include <climits>
#include <cwchar>
#include <string_view>

#include "platform/cp437.h"

namespace varnel {
namespace {

constexpr std::size_t Incomplete = static_cast<std::size_t>(-2);
constexpr std::size_t Malformed = static_cast<std::size_t>(-1);

// Gives 0 for bytes that cannot lead: continuation bytes and those from 0xF8 up.
int Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC0 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF7) return 4;
  return 0;
}

bool IsContinuation(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The bytes present are checked before the length, so a broken sequence is refused at once instead
// of waiting for more: E2 82 is More, E2 41 is Invalid. The caller must pass at least one byte.
TerminalCharset::Step DecodeUtf8Start(std::string_view bytes, char32_t& ch) {
  const auto length = static_cast<std::size_t>(Utf8Length(static_cast<unsigned char>(bytes[0])));
  if (length == 0) return TerminalCharset::Step::Invalid;
  for (std::size_t i = 1; i < bytes.size() && i < length; ++i)
    if (!IsContinuation(bytes[i])) return TerminalCharset::Step::Invalid;
  if (bytes.size() < length) return TerminalCharset::Step::More;
  std::size_t pos = 0;
  const auto decoded = DecodeUtf8(bytes.substr(0, length), pos);
  if (!decoded) return TerminalCharset::Step::Invalid;
  ch = *decoded;
  return TerminalCharset::Step::Char;
}

char Cp437Of(char32_t ch) {
  return static_cast<char>(UnicodeToCp437(ch).value_or('?'));
}

}  // namespace

// The codeset is that of the locale in force, so setlocale has to run before this.
TerminalCharset TerminalCharset::ofLocale() {
  const std::string_view codeset = nl_langinfo(CODESET);
  if (codeset == "UTF-8") return TerminalCharset(Kind::Utf8);
  if (codeset == "ANSI_X3.4-1968" || codeset == "ASCII") return TerminalCharset(Kind::Ascii);
  return TerminalCharset(Kind::Locale);
}

bool TerminalCharset::canShow(char32_t ch) const {
  if (kind_ == Kind::Utf8) return true;
  if (kind_ == Kind::Ascii) return ch >= 0x20 && ch < 0x7F;
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  const auto wide = static_cast<wchar_t>(ch);
  // Besides having an encoding, the character must fill exactly one cell; double-width and
  // combining characters would shift the rest of the row.
  return std::wcrtomb(bytes, wide, &state) != Malformed && wcwidth(wide) == 1;
}

TerminalCharset::Step TerminalCharset::decode(std::string_view bytes, char32_t& ch) const {
  if (bytes.empty()) return Step::More;
  if (kind_ != Kind::Locale) return DecodeUtf8Start(bytes, ch);
  std::mbstate_t state{};
  wchar_t wide = 0;
  const std::size_t used = std::mbrtowc(&wide, bytes.data(), bytes.size(), &state);
  if (used == Incomplete) return Step::More;
  if (used == Malformed) return Step::Invalid;
  // A NUL byte makes mbrtowc return 0 and arrives here as character 0.
  ch = static_cast<char32_t>(wide);
  return Step::Char;
}

std::string TerminalCharset::encode(char32_t ch) const {
  std::string bytes;
  if (kind_ != Kind::Locale) {
    AppendUtf8(bytes, ch);
    return bytes;
  }
  // wcrtomb may write up to MB_LEN_MAX bytes; the string is cut to the real length afterwards.
  bytes.resize(MB_LEN_MAX);
  std::mbstate_t state{};
  const std::size_t used = std::wcrtomb(bytes.data(), static_cast<wchar_t>(ch), &state);
  if (used == Malformed) return "?";
  bytes.resize(used);
  return bytes;
}

std::string TerminalCharset::toCp437(std::string_view bytes) const {
  if (kind_ != Kind::Locale) return Utf8ToCp437(bytes);
  std::string out;
  out.reserve(bytes.size());
  std::mbstate_t state{};
  for (std::size_t pos = 0; pos < bytes.size();) {
    wchar_t wide = 0;
    const std::size_t used = std::mbrtowc(&wide, bytes.data() + pos, bytes.size() - pos, &state);
    // After a failure the conversion state is unusable, so it is cleared and reading resumes one
    // byte further on. A character cut off at the end also counts as failed, since no more bytes
    // will follow.
    if (used == Malformed || used == Incomplete) {
      out += '?';
      ++pos;
      state = {};
      continue;
    }
    out += Cp437Of(static_cast<char32_t>(wide));
    // For NUL the count is 0, and without the 1 the loop would never advance.
    pos += used == 0 ? 1 : used;
  }
  return out;
}

}  // namespace varnel
