// Positions in the client's encoding against the code page 437 bytes the assembler reads.
#include <gtest/gtest.h>

#include <string>

#include "lsp/source_text.h"

namespace varnel::test {
namespace {

using lsp::Position;
using lsp::PositionEncoding;
using lsp::SourceText;

TEST(SourceText, EachCharacterIsOneByteOfCodePage437AndItsUnitsInTheClientsEncoding) {
  // "ä" is U+00E4 (code page 437: 132), "€" U+20AC has no code (one "?"), "𝄞" U+1D11E neither.
  const SourceText text = SourceText::fromUtf8(
      "x\r\n\xC3\xA4\xE2\x82\xAC\xF0\x9D\x84\x9E"
      "ab\n");
  EXPECT_EQ(text.cp437(), "x\r\n\x84??ab\n");
  EXPECT_EQ(text.lineCount(), 3u);
  EXPECT_EQ(text.line(0), "x");
  struct Case {
    std::size_t offset;
    Position utf16, utf8;
  } cases[] = {
      {0, {0, 0}, {0, 0}},  {1, {0, 1}, {0, 1}},  {3, {1, 0}, {1, 0}},
      {4, {1, 1}, {1, 2}},  {5, {1, 2}, {1, 5}},  {6, {1, 4}, {1, 9}},
      {7, {1, 5}, {1, 10}}, {8, {1, 6}, {1, 11}}, {9, {2, 0}, {2, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(text.positionOf(c.offset, PositionEncoding::Utf16), c.utf16) << c.offset;
    EXPECT_EQ(text.positionOf(c.offset, PositionEncoding::Utf8), c.utf8) << c.offset;
    EXPECT_EQ(text.offsetOf(c.utf16, PositionEncoding::Utf16), c.offset) << c.offset;
    EXPECT_EQ(text.offsetOf(c.utf8, PositionEncoding::Utf8), c.offset) << c.offset;
  }
  EXPECT_EQ(text.offsetOf({0, 40}, PositionEncoding::Utf16), 1u);  // before the CR LF
  EXPECT_EQ(text.offsetOf({9, 0}, PositionEncoding::Utf16), text.cp437().size());
}

TEST(SourceText, GlyphsOfControlCodesAreNoLineEnds) {
  // "◙" and "♪" are the glyphs of code page 437's line feed and carriage return, "☺" of code 1:
  // in the client's text each stays one character of its line.
  const SourceText text = SourceText::fromUtf8(
      "A: ; \xE2\x97\x99 \xE2\x99\xAA\n B: \xE2\x98\xBA"
      "FOO\n");
  EXPECT_EQ(text.cp437(), "A: ; ? ?\n B: ?FOO\n");
  EXPECT_EQ(text.offsetOf({1, 5}, PositionEncoding::Utf16), 14u);
}

TEST(SourceText, EditsReplaceRangesInTheClientsUnits) {
  SourceText text = SourceText::fromUtf8(
      "\xC3\x9C"
      "BER: FOO\r\nZWEI\r\n");
  text.replace({{0, 6}, {0, 9}}, "ADD 1, 2", PositionEncoding::Utf16);
  EXPECT_EQ(text.utf8(),
            "\xC3\x9C"
            "BER: ADD 1, 2\r\nZWEI\r\n");
  text.replace({{0, 15}, {1, 4}}, "\xC3\xB6", PositionEncoding::Utf8);
  EXPECT_EQ(text.utf8(),
            "\xC3\x9C"
            "BER: ADD 1, 2\xC3\xB6\r\n");
  EXPECT_EQ(text.cp437(),
            "\x9A"
            "BER: ADD 1, 2\x94\r\n");
  text.replace({{5, 0}, {5, 0}}, "X", PositionEncoding::Utf16);  // past the end: appended
  EXPECT_EQ(text.utf8().back(), 'X');
}

}  // namespace
}  // namespace varnel::test
