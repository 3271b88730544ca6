/*
 * Builds a fixed table that gives, for each of the 256 code page 437 codes, the character to write
 * and whether it comes from the alternate set. One constructor takes the Unicode glyphs as they
 * are, the other settles each code through GlyphFor. That function asks the two callbacks about
 * the terminal's own set and its alternate set, in an order that depends on the code point, and
 * falls back to StandIn. Both substitute tables are scanned from the front, so the order of rows
 * for the same character is its order of preference.
 */
#include "ui/terminal/glyph_map.h"

#include "platform/cp437.h"

namespace varnel {
namespace {

// One row of either table. In AlternateLetters `by` is a letter to look up in the alternate set,
// in StandIns it is the very character to write. The same `ch` may have several rows.
struct Substitute {
  char32_t ch;
  char32_t by;
};

// The VT100 alternate-set letters of the glyphs, in order of preference: double lines take the
// single ones, a shade the next one the terminal has.
constexpr Substitute AlternateLetters[] = {
    {U'─', 'q'}, {U'│', 'x'}, {U'┌', 'l'}, {U'┐', 'k'}, {U'└', 'm'}, {U'┘', 'j'}, {U'├', 't'},
    {U'┤', 'u'}, {U'┬', 'w'}, {U'┴', 'v'}, {U'┼', 'n'}, {U'═', 'q'}, {U'║', 'x'}, {U'╔', 'l'},
    {U'╓', 'l'}, {U'╒', 'l'}, {U'╗', 'k'}, {U'╖', 'k'}, {U'╕', 'k'}, {U'╚', 'm'}, {U'╙', 'm'},
    {U'╘', 'm'}, {U'╝', 'j'}, {U'╜', 'j'}, {U'╛', 'j'}, {U'╠', 't'}, {U'╟', 't'}, {U'╞', 't'},
    {U'╣', 'u'}, {U'╢', 'u'}, {U'╡', 'u'}, {U'╦', 'w'}, {U'╥', 'w'}, {U'╤', 'w'}, {U'╩', 'v'},
    {U'╨', 'v'}, {U'╧', 'v'}, {U'╬', 'n'}, {U'╫', 'n'}, {U'╪', 'n'}, {U'░', 'h'}, {U'░', 'a'},
    {U'▒', 'a'}, {U'▓', 'a'}, {U'█', '0'}, {U'↑', '-'}, {U'↓', '.'}, {U'→', '+'}, {U'←', ','},
    {U'▲', '-'}, {U'▼', '.'}, {U'►', '+'}, {U'◄', ','}, {U'♦', '`'}, {U'°', 'f'}, {U'±', 'g'},
    {U'·', '~'}, {U'∙', '~'}, {U'•', '~'}, {U'≤', 'y'}, {U'≥', 'z'}, {U'π', '{'}, {U'£', '}'},
};

// Look-alikes for what neither set has, in order of preference: ASCII where nothing else fits.
// The half blocks under a button make a quiet line there, not a row of marks.
constexpr Substitute StandIns[] = {
    {U'▀', U'¯'}, {U'☺', 'o'},      {U'☻', 'o'}, {U'♥', '*'}, {U'♦', '*'}, {U'♣', '*'}, {U'♠', '*'},
    {U'•', '*'},  {U'◘', 'o'},      {U'○', 'o'}, {U'◙', 'o'}, {U'♂', 'o'}, {U'♀', 'o'}, {U'☼', '*'},
    {U'►', '>'},  {U'◄', '<'},      {U'↕', '|'}, {U'‼', '!'}, {U'¶', 'P'}, {U'§', 'S'}, {U'▬', '-'},
    {U'↨', '|'},  {U'↑', '^'},      {U'↓', 'v'}, {U'→', '>'}, {U'←', '<'}, {U'∟', 'L'}, {U'↔', '-'},
    {U'▲', '^'},  {U'▼', 'v'},      {U'⌂', '^'}, {U'Ç', 'C'}, {U'ü', 'u'}, {U'é', 'e'}, {U'â', 'a'},
    {U'ä', 'a'},  {U'à', 'a'},      {U'å', 'a'}, {U'ç', 'c'}, {U'ê', 'e'}, {U'ë', 'e'}, {U'è', 'e'},
    {U'ï', 'i'},  {U'î', 'i'},      {U'ì', 'i'}, {U'Ä', 'A'}, {U'Å', 'A'}, {U'É', 'E'}, {U'æ', 'a'},
    {U'Æ', 'A'},  {U'ô', 'o'},      {U'ö', 'o'}, {U'ò', 'o'}, {U'û', 'u'}, {U'ù', 'u'}, {U'ÿ', 'y'},
    {U'Ö', 'O'},  {U'Ü', 'U'},      {U'¢', 'c'}, {U'£', 'L'}, {U'¥', 'Y'}, {U'₧', 'P'}, {U'ƒ', 'f'},
    {U'á', 'a'},  {U'í', 'i'},      {U'ó', 'o'}, {U'ú', 'u'}, {U'ñ', 'n'}, {U'Ñ', 'N'}, {U'ª', 'a'},
    {U'º', 'o'},  {U'⌐', '-'},      {U'¬', '-'}, {U'¡', '!'}, {U'«', '<'}, {U'»', '>'}, {U'░', ':'},
    {U'▒', ':'},  {U'▓', '#'},      {U'│', '|'}, {U'┤', '+'}, {U'╡', '+'}, {U'╢', '+'}, {U'╖', '+'},
    {U'╕', '+'},  {U'╣', '+'},      {U'║', '|'}, {U'╗', '+'}, {U'╝', '+'}, {U'╜', '+'}, {U'╛', '+'},
    {U'┐', '+'},  {U'└', '+'},      {U'┴', '+'}, {U'┬', '+'}, {U'├', '+'}, {U'─', '-'}, {U'┼', '+'},
    {U'╞', '+'},  {U'╟', '+'},      {U'╚', '+'}, {U'╔', '+'}, {U'╩', '+'}, {U'╦', '+'}, {U'╠', '+'},
    {U'═', '='},  {U'╬', '+'},      {U'╧', '+'}, {U'╨', '+'}, {U'╤', '+'}, {U'╥', '+'}, {U'╙', '+'},
    {U'╘', '+'},  {U'╒', '+'},      {U'╓', '+'}, {U'╫', '+'}, {U'╪', '+'}, {U'┘', '+'}, {U'┌', '+'},
    {U'█', '#'},  {U'▄', '_'},      {U'▌', '|'}, {U'▐', '|'}, {U'▀', '-'}, {U'α', 'a'}, {U'ß', 's'},
    {U'Γ', 'G'},  {U'π', 'n'},      {U'Σ', 'E'}, {U'σ', 'o'}, {U'µ', 'u'}, {U'τ', 't'}, {U'Φ', 'O'},
    {U'Θ', 'O'},  {U'Ω', 'O'},      {U'δ', 'd'}, {U'∞', '8'}, {U'φ', 'o'}, {U'ε', 'e'}, {U'∩', 'n'},
    {U'≡', '='},  {U'±', '+'},      {U'≥', '>'}, {U'≤', '<'}, {U'⌠', '|'}, {U'⌡', '|'}, {U'÷', '/'},
    {U'≈', '~'},  {U'°', 'o'},      {U'∙', '.'}, {U'·', '.'}, {U'√', 'v'}, {U'ⁿ', 'n'}, {U'²', '2'},
    {U'■', '#'},  {U'\u00A0', ' '},
};

// Lines, blocks, arrows and the symbols after them in Unicode come from the alternate set
// before the terminal's own set, which rarely has them and, where it has, not in every font.
bool PrefersAlternate(char32_t ch) {
  // U+2190 is the left arrow. The horizontal line (U+2500) lies above it and tries the alternate
  // set first, while the degree sign (U+00B0) and pi (U+03C0) lie below and try the terminal's own
  // set first.
  return ch >= U'\u2190';
}

std::optional<TermGlyph> FromAlternate(char32_t ch, const AlternateOf& alternate) {
  for (const Substitute& letter : AlternateLetters) {
    if (letter.ch != ch) continue;
    // A letter the set lacks does not end the search: the light shade asks for 'h', then for 'a'
    // from its next row. What is kept is the character the callback gives back, not the letter.
    if (const auto shown = alternate(static_cast<char>(letter.by))) return TermGlyph{*shown, true};
  }
  return std::nullopt;
}

TermGlyph StandIn(char32_t ch, const ShowsChar& shows) {
  for (const Substitute& standIn : StandIns)
    if (standIn.ch == ch && shows(standIn.by)) return {static_cast<wchar_t>(standIn.by), false};
  // Reached when the character has no row, and also when each of its rows was refused.
  return {L'?', false};
}

TermGlyph GlyphFor(char32_t ch, const ShowsChar& shows, const AlternateOf& alternate) {
  const TermGlyph own{static_cast<wchar_t>(ch), false};
  if (PrefersAlternate(ch)) {
    if (auto drawn = FromAlternate(ch, alternate)) return *drawn;
    if (shows(ch)) return own;
  } else {
    if (shows(ch)) return own;
    if (auto drawn = FromAlternate(ch, alternate)) return *drawn;
  }
  return StandIn(ch, shows);
}

}  // namespace

GlyphMap::GlyphMap() {
  // The counter is an int because an eight-bit one would wrap from 255 to 0 and never end the
  // loop.
  for (int code = 0; code < 256; ++code)
    glyphs_[code] = {static_cast<wchar_t>(Cp437Glyph(static_cast<std::uint8_t>(code))), false};
}

// The callbacks are used only while the table is filled and are not kept, so a lookup later costs
// one array access. Codes are settled independently and may share a result, as single and double
// lines do through 'q'.
GlyphMap::GlyphMap(const ShowsChar& shows, const AlternateOf& alternate) {
  for (int code = 0; code < 256; ++code)
    glyphs_[code] = GlyphFor(Cp437Glyph(static_cast<std::uint8_t>(code)), shows, alternate);
}

}  // namespace varnel
