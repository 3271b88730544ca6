// How a line of source bytes is scanned: the characters of fields and separators, where a line
// that lies whole in the bytes ends, and whether it has a field. The line reader and the index
// of a buffer read ahead (line_index) share them, so that both tell the lines alike.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

#include "asm/text.h"

namespace varnel::assembler {

constexpr std::array<bool, 256> MakeFieldChars() {
  std::array<bool, 256> chars{};
  for (int c = 33; c <= 43; ++c) chars[c] = true;
  for (int c = 45; c <= 58; ++c) chars[c] = true;
  for (int c = 60; c <= 62; ++c) chars[c] = true;
  for (int c = 64; c <= 122; ++c) chars[c] = true;
  for (int c : {124, 126, 129, 132, 142, 148, 153, 154}) chars[c] = true;
  return chars;
}

inline constexpr std::array<bool, 256> FieldChars = MakeFieldChars();

// Field characters other than quotes: a field made of them only is upper-cased throughout.
constexpr std::array<bool, 256> MakePlainFieldChars() {
  std::array<bool, 256> chars = MakeFieldChars();
  chars['"'] = chars['\''] = false;
  return chars;
}

inline constexpr std::array<bool, 256> PlainFieldChars = MakePlainFieldChars();

constexpr std::array<bool, 256> MakeSeparatorChars() {
  std::array<bool, 256> chars{};
  chars['\t'] = chars[' '] = chars[','] = true;
  return chars;
}

inline constexpr std::array<bool, 256> SeparatorChars = MakeSeparatorChars();

constexpr std::array<char, 256> MakeCapitals() {
  std::array<char, 256> capitals{};
  for (int c = 0; c < 256; ++c) {
    capitals[c] = static_cast<char>(c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c);
  }
  return capitals;
}

inline constexpr std::array<char, 256> Capitals = MakeCapitals();

// Just past the line feed of the common line, which starts at `at` and ends before `end` within
// MaxText characters; nullptr for any other.
inline const char* WholeLineEnd(const char* at, const char* end) {
  if (at == end) return nullptr;
  const auto* lineFeed = static_cast<const char*>(
      std::memchr(at, '\n', std::min(static_cast<std::size_t>(end - at), MaxText)));
  return lineFeed ? lineFeed + 1 : nullptr;
}

// The first character of a whole line past its separators (its line feed ends the search).
inline const char* PastSeparators(const char* line) {
  while (SeparatorChars[static_cast<unsigned char>(*line)]) ++line;
  return line;
}

// A comment's semicolon is no field character: a line has a field when its first character
// past the separators is one.
inline bool StartsField(const char* first) {
  return FieldChars[static_cast<unsigned char>(*first)];
}

}  // namespace varnel::assembler
