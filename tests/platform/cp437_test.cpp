/*
 * Checks the conversions between code page 437 bytes, Unicode characters and UTF-8 text, with a
 * table written out in the test as the measure. Text and drawing are kept apart: Cp437ToUnicode
 * leaves a control code as it is, Cp437Glyph gives the symbol drawn for it, and UnicodeToCp437
 * takes either form back to the byte. The UTF-8 tests go from single characters, decoded at a
 * position that moves forward, to whole strings, where what cannot be converted becomes a
 * replacement byte.
 */
#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "platform/cp437.h"

namespace varnel::test {
namespace {

// The code page as IBM published it, written out here rather than taken from the program: the
// glyph of every code, 16 a row (code 0 is drawn blank, 255 is the no-break space).
constexpr std::u32string_view Cp437Reference =
    U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼"       // 00
    U"►◄↕‼¶§▬↨↑↓→←∟↔▲▼"       // 10
    U" !\"#$%&'()*+,-./"      // 20
    U"0123456789:;<=>?"       // 30
    U"@ABCDEFGHIJKLMNO"       // 40
    U"PQRSTUVWXYZ[\\]^_"      // 50
    U"`abcdefghijklmno"       // 60
    U"pqrstuvwxyz{|}~⌂"       // 70
    U"ÇüéâäàåçêëèïîìÄÅ"       // 80
    U"ÉæÆôöòûùÿÖÜ¢£¥₧ƒ"       // 90
    U"áíóúñÑªº¿⌐¬½¼¡«»"       // A0
    U"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"       // B0
    U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧"       // C0
    U"╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"       // D0
    U"αßΓπΣσµτΦΘΩδ∞φε∩"       // E0
    U"≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0"  // F0
    ;

TEST(Cp437, EveryCodeIsTheReferenceCharacter) {
  // A glyph missing from the table would shift all codes after it, so the length is settled before
  // anything is indexed.
  static_assert(Cp437Reference.size() == 256);
  for (int code = 0; code < 256; ++code) {
    const char32_t reference = Cp437Reference[code];
    const bool control = code < 32 || code == 127;
    EXPECT_EQ(Cp437Glyph(code), reference) << code;
    EXPECT_EQ(Cp437ToUnicode(code), control ? static_cast<char32_t>(code) : reference) << code;
    // Code 0 is drawn blank, and a space maps back to 32, so only the codes from 1 up can make the
    // round trip.
    if (code > 0) {
      EXPECT_EQ(UnicodeToCp437(reference), code) << code;
    }
  }
}

TEST(Cp437, GermanLettersAndBoxDrawing) {
  const std::pair<std::uint8_t, char32_t> cases[] = {
      {132, U'ä'}, {148, U'ö'}, {129, U'ü'},      {142, U'Ä'}, {153, U'Ö'}, {154, U'Ü'},
      {225, U'ß'}, {205, U'═'}, {186, U'║'},      {201, U'╔'}, {196, U'─'}, {176, U'░'},
      {177, U'▒'}, {219, U'█'}, {255, U'\u00A0'}, {65, U'A'},
  };
  for (auto [code, ch] : cases) {
    EXPECT_EQ(Cp437ToUnicode(code), ch) << int(code);
    EXPECT_EQ(UnicodeToCp437(ch), code) << int(code);
  }
}

TEST(Cp437, ControlCodesStayInTextButDrawAsSymbols) {
  EXPECT_EQ(Cp437ToUnicode(13), U'\r');
  EXPECT_EQ(Cp437ToUnicode(127), U'\x7F');
  EXPECT_EQ(Cp437Glyph(0), U' ');
  EXPECT_EQ(Cp437Glyph(1), U'☺');
  EXPECT_EQ(Cp437Glyph(15), U'☼');
  EXPECT_EQ(Cp437Glyph(16), U'►');
  EXPECT_EQ(Cp437Glyph(127), U'⌂');
  EXPECT_EQ(Cp437Glyph(132), U'ä');
  EXPECT_EQ(UnicodeToCp437(U'☼'), 15);
  EXPECT_EQ(UnicodeToCp437(U'\t'), 9);
}

TEST(Cp437, EveryCodeHasItsOwnGlyphAndMapsBack) {
  std::set<char32_t> glyphs;
  for (int code = 1; code < 256; ++code) {
    char32_t glyph = Cp437Glyph(code);
    EXPECT_TRUE(glyphs.insert(glyph).second) << "glyph of " << code << " repeated";
    EXPECT_EQ(UnicodeToCp437(glyph), code);
    // Both forms must lead to the same byte: for code 13 these are ♪ and U+000D.
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(code)), code);
  }
}

TEST(Cp437, LookAlikesAndUnmappable) {
  // Beta shares code 225 with ß, so this mapping goes one way: 225 reads back as ß.
  EXPECT_EQ(UnicodeToCp437(U'β'), 225);
  EXPECT_EQ(UnicodeToCp437(U'μ'), 230);
  EXPECT_EQ(UnicodeToCp437(U'€'), std::nullopt);
  EXPECT_EQ(UnicodeToCp437(U'\U0001F600'), std::nullopt);
}

TEST(Utf8, EncodesEachLength) {
  const std::pair<char32_t, std::string> cases[] = {
      {U'A', "A"},
      {U'ä', "\xC3\xA4"},
      {U'═', "\xE2\x95\x90"},
      {U'\U0001F600', "\xF0\x9F\x98\x80"},
      {0xD800, "\xEF\xBF\xBD"},
      {0x110000, "\xEF\xBF\xBD"},
  };
  for (const auto& [ch, bytes] : cases) {
    std::string out;
    AppendUtf8(out, ch);
    EXPECT_EQ(out, bytes) << std::hex << static_cast<std::uint32_t>(ch);
    // The surrogate and the value past U+10FFFF were written as U+FFFD, so decoding them cannot
    // give ch again.
    if (ch <= 0x10FFFF && (ch < 0xD800 || ch > 0xDFFF)) {
      std::size_t pos = 0;
      EXPECT_EQ(DecodeUtf8(out, pos), ch);
      EXPECT_EQ(pos, out.size());
    }
  }
}

// A failed decode moves on by one byte only, whatever the lead byte announced. After C3 41 the
// next call therefore still finds the 'A'.
TEST(Utf8, MalformedSequencesSkipOneByte) {
  const char* cases[] = {
      "\x80",              // stray continuation byte
      "\xFF",              // never a lead byte
      "\xC3",              // cut short at the end
      "\xC3\x41",          // continuation missing (an 'A' follows)
      "\xC0\xAF",          // overlong '/'
      "\xE0\x80\xAF",      // overlong '/' in three bytes
      "\xED\xA0\x80",      // surrogate
      "\xF4\x90\x80\x80",  // beyond U+10FFFF
  };
  for (std::string_view text : cases) {
    std::size_t pos = 0;
    EXPECT_EQ(DecodeUtf8(text, pos), std::nullopt) << testing::PrintToString(std::string(text));
    EXPECT_EQ(pos, 1u);
  }
}

TEST(Utf8, WholeTextsBothWays) {
  // The literal is split after \xE1 because the 'e' would otherwise count as a further hex digit
  // of the escape.
  const std::string cp437 =
      "Gr\x94\xE1"
      "e \xC9\xCD\xBB\r\n";
  const std::string utf8 = "Größe ╔═╗\r\n";
  EXPECT_EQ(Cp437ToUtf8(cp437), utf8);
  EXPECT_EQ(Utf8ToCp437(utf8), cp437);
}

TEST(Utf8, UnmappableAndMalformedBecomeReplacement) {
  EXPECT_EQ(Utf8ToCp437("a€b"), "a?b");
  EXPECT_EQ(Utf8ToCp437("a\xC3"), "a?");
  // E2 82 is a character cut short, and each of its two bytes gives a replacement of its own,
  // while the 'z' survives.
  EXPECT_EQ(Utf8ToCp437("\xE2\x82z", '_'), "__z");
}

}  // namespace
}  // namespace varnel::test
