// How each code page 437 character is written on a terminal: as a character of the terminal's
// own set, from its alternate (line-drawing) set, or as a close ASCII stand-in.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace varnel {

struct TermGlyph {
  wchar_t ch = L' ';
  bool alternate = false;  // `ch` is written from the alternate character set
};

// Whether the terminal's own set can show a character in one cell.
using ShowsChar = std::function<bool(char32_t)>;
// The character that stands for a VT100 line-drawing letter ('q' the horizontal line, 'l' the
// upper left corner...) in the terminal's alternate set; nothing when the set lacks it.
using AlternateOf = std::function<std::optional<wchar_t>(char letter)>;

class GlyphMap {
 public:
  // A UTF-8 terminal: every glyph as it is.
  GlyphMap();
  // Any other terminal: lines, blocks, arrows and other symbols from the alternate set where it
  // has them, letters and signs from the terminal's own set, else a stand-in ("?" where
  // nothing fits). Nothing is written that `shows` does not accept.
  GlyphMap(const ShowsChar& shows, const AlternateOf& alternate);

  const TermGlyph& operator[](std::uint8_t code) const { return glyphs_[code]; }

 private:
  std::array<TermGlyph, 256> glyphs_;
};

}  // namespace varnel
