/*
 * Translates between single code page bytes, Unicode characters and UTF-8. Lookups by code index
 * the constant tables directly, while the way back uses a hash map inverted from the same tables
 * on first need. The whole-text functions walk a string and chain the one-character functions:
 * byte to character to UTF-8, or UTF-8 to character to byte. Text conversion leaves codes below
 * 128 as they are; the symbols drawn for control codes come from the glyph lookup alone, though
 * the reverse lookup accepts them too.
 */
#include "platform/cp437.h"

#include <array>
#include <unordered_map>

namespace varnel {
namespace {

// Glyphs of codes 0-31 (code 0 is a blank).
constexpr std::array<char32_t, 32> LowGlyphs = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
};

constexpr char32_t House = U'\u2302';  // glyph of code 127

// Codes 128-255.
constexpr std::array<char32_t, 128> High = {
    // 0x80
    U'\u00C7',
    U'\u00FC',
    U'\u00E9',
    U'\u00E2',
    U'\u00E4',
    U'\u00E0',
    U'\u00E5',
    U'\u00E7',
    U'\u00EA',
    U'\u00EB',
    U'\u00E8',
    U'\u00EF',
    U'\u00EE',
    U'\u00EC',
    U'\u00C4',
    U'\u00C5',
    // 0x90
    U'\u00C9',
    U'\u00E6',
    U'\u00C6',
    U'\u00F4',
    U'\u00F6',
    U'\u00F2',
    U'\u00FB',
    U'\u00F9',
    U'\u00FF',
    U'\u00D6',
    U'\u00DC',
    U'\u00A2',
    U'\u00A3',
    U'\u00A5',
    U'\u20A7',
    U'\u0192',
    // 0xA0
    U'\u00E1',
    U'\u00ED',
    U'\u00F3',
    U'\u00FA',
    U'\u00F1',
    U'\u00D1',
    U'\u00AA',
    U'\u00BA',
    U'\u00BF',
    U'\u2310',
    U'\u00AC',
    U'\u00BD',
    U'\u00BC',
    U'\u00A1',
    U'\u00AB',
    U'\u00BB',
    // 0xB0
    U'\u2591',
    U'\u2592',
    U'\u2593',
    U'\u2502',
    U'\u2524',
    U'\u2561',
    U'\u2562',
    U'\u2556',
    U'\u2555',
    U'\u2563',
    U'\u2551',
    U'\u2557',
    U'\u255D',
    U'\u255C',
    U'\u255B',
    U'\u2510',
    // 0xC0
    U'\u2514',
    U'\u2534',
    U'\u252C',
    U'\u251C',
    U'\u2500',
    U'\u253C',
    U'\u255E',
    U'\u255F',
    U'\u255A',
    U'\u2554',
    U'\u2569',
    U'\u2566',
    U'\u2560',
    U'\u2550',
    U'\u256C',
    U'\u2567',
    // 0xD0
    U'\u2568',
    U'\u2564',
    U'\u2565',
    U'\u2559',
    U'\u2558',
    U'\u2552',
    U'\u2553',
    U'\u256B',
    U'\u256A',
    U'\u2518',
    U'\u250C',
    U'\u2588',
    U'\u2584',
    U'\u258C',
    U'\u2590',
    U'\u2580',
    // 0xE0
    U'\u03B1',
    U'\u00DF',
    U'\u0393',
    U'\u03C0',
    U'\u03A3',
    U'\u03C3',
    U'\u00B5',
    U'\u03C4',
    U'\u03A6',
    U'\u0398',
    U'\u03A9',
    U'\u03B4',
    U'\u221E',
    U'\u03C6',
    U'\u03B5',
    U'\u2229',
    // 0xF0
    U'\u2261',
    U'\u00B1',
    U'\u2265',
    U'\u2264',
    U'\u2320',
    U'\u2321',
    U'\u00F7',
    U'\u2248',
    U'\u00B0',
    U'\u2219',
    U'\u00B7',
    U'\u221A',
    U'\u207F',
    U'\u00B2',
    U'\u25A0',
    U'\u00A0',
};

// Look-alikes typed or stored in place of the code page's own characters.
constexpr std::array<std::pair<char32_t, std::uint8_t>, 3> Aliases = {{
    {U'\u03B2', 225},  // Greek beta for sharp s
    {U'\u03BC', 230},  // Greek mu for micro sign
    {U'\u2126', 234},  // ohm sign for omega
}};

using ReverseMap = std::unordered_map<char32_t, std::uint8_t>;

// Code 0 is left out because its glyph is a space, which belongs to code 32. emplace keeps the
// first entry for a character, so the aliases, added last, can never displace a character of the
// code page itself.
ReverseMap BuildReverseMap() {
  ReverseMap map;
  for (int code = 1; code < 32; ++code) map.emplace(LowGlyphs[code], code);
  map.emplace(House, 127);
  for (int code = 128; code < 256; ++code) map.emplace(High[code - 128], code);
  for (auto [ch, code] : Aliases) map.emplace(ch, code);
  return map;
}

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

}  // namespace

char32_t Cp437ToUnicode(std::uint8_t code) {
  // High starts at code 128, hence the subtraction: code 130 reads High[2], U+00E9.
  return code < 128 ? code : High[code - 128];
}

char32_t Cp437Glyph(std::uint8_t code) {
  if (code < 32) return LowGlyphs[code];
  if (code == 127) return House;
  return Cp437ToUnicode(code);
}

std::optional<std::uint8_t> UnicodeToCp437(char32_t ch) {
  // ASCII is its own code, control characters included, so U+007F gives 127 here and U+2302 gives
  // 127 through the map.
  if (ch < 128) return static_cast<std::uint8_t>(ch);
  // Built once, by the first call with a character from 128 up, and only read afterwards; the
  // language makes this initialization thread-safe.
  static const ReverseMap map = BuildReverseMap();
  auto it = map.find(ch);
  if (it == map.end()) return std::nullopt;
  return it->second;
}

void AppendUtf8(std::string& out, char32_t ch) {
  // Surrogates and values past U+10FFFF have no valid UTF-8 form. The replacement is made before
  // the length is chosen, so it takes the three-byte branch.
  if (ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) ch = U'\uFFFD';
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    // The lead byte carries the high bits and each following byte six more: U+00E9 gives 0xC3
    // (0xE9 >> 6 is 3), then 0xA9.
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& pos) {
  // The caller must pass pos < text.size(), as this read is not checked.
  const auto lead = static_cast<unsigned char>(text[pos]);
  // Advancing before any test means that each failure return below leaves the caller exactly one
  // byte further on.
  ++pos;
  if (lead < 0x80) return lead;
  int length;
  char32_t ch;
  char32_t minimum;
  if ((lead & 0xE0) == 0xC0) {
    // minimum is the smallest character that needs this length; the mask keeps the payload bits of
    // the lead byte.
    length = 2, ch = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, ch = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, ch = lead & 0x07, minimum = 0x10000;
  } else {
    return std::nullopt;
  }
  // Works on a copy of the position, so a sequence that breaks off halfway does not consume its
  // continuation bytes.
  std::size_t next = pos;
  for (int i = 1; i < length; ++i, ++next) {
    if (next >= text.size() || !IsContinuation(text[next])) return std::nullopt;
    // The bytes E2 98 BA build up 0x2, then 0x98, then 0x263A.
    ch = (ch << 6) | (static_cast<unsigned char>(text[next]) & 0x3F);
  }
  // The overlong pair C0 80 decodes to 0, which is below 0x80, and is refused here.
  if (ch < minimum || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return std::nullopt;
  pos = next;
  return ch;
}

std::string Cp437ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) AppendUtf8(out, Cp437ToUnicode(static_cast<std::uint8_t>(c)));
  return out;
}

std::string Utf8ToCp437(std::string_view text, char unmappable) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    auto ch = DecodeUtf8(text, pos);
    auto code = ch ? UnicodeToCp437(*ch) : std::nullopt;
    out += code ? static_cast<char>(*code) : unmappable;
  }
  return out;
}

}  // namespace varnel
