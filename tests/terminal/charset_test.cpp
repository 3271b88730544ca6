// The terminal's character set: the C locale, UTF-8 and a Latin-1 locale made for the test,
// both as the decoder reads them and as the screen shows them.
#include <gtest/gtest.h>
#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "tests/support/scratch_directory.h"
#include "ui/terminal/glyph_map.h"
#include "ui/terminal/key_decoder.h"
#include "ui/terminal/terminal_charset.h"

namespace varnel::test {
namespace {

using Step = TerminalCharset::Step;

// Runs a test in a Latin-1 locale made with localedef (skipped where that cannot be done), and
// goes back to the C locale afterwards.
class Latin1Locale : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    directory = new ScratchDirectory();
    const std::string command = "localedef -i de_DE -f ISO-8859-1 " + directory->path() +
                                "/de_DE.ISO-8859-1 >/dev/null 2>&1";
    made = std::system(command.c_str()) == 0;
  }
  static void TearDownTestSuite() {
    delete directory;
    directory = nullptr;
  }
  void SetUp() override {
    if (!made) GTEST_SKIP() << "localedef could not make a Latin-1 locale";
    setenv("LOCPATH", directory->path().c_str(), 1);
    ASSERT_NE(std::setlocale(LC_CTYPE, "de_DE.ISO-8859-1"), nullptr);
    ASSERT_STREQ(nl_langinfo(CODESET), "ISO-8859-1");
  }
  void TearDown() override {
    std::setlocale(LC_CTYPE, "C");
    unsetenv("LOCPATH");
  }

  static inline ScratchDirectory* directory = nullptr;
  static inline bool made = false;
};

std::optional<TermKey> DecodeOne(std::string_view bytes, TerminalCharset charset) {
  std::string rest(bytes.substr(1));
  KeyDecoder decoder(
      [&rest] {
        if (rest.empty()) return NoInput;
        const int code = static_cast<unsigned char>(rest[0]);
        rest.erase(0, 1);
        return code;
      },
      [](int) { return std::string(); }, {}, charset);
  return decoder.decode(static_cast<unsigned char>(bytes[0]));
}

TEST_F(Latin1Locale, ItsBytesTypeAndPasteCodePage437AndItsCharactersAreShownAsThemselves) {
  const TerminalCharset charset = TerminalCharset::ofLocale();
  EXPECT_FALSE(charset.isUtf8());
  EXPECT_EQ(DecodeOne("\xE4", charset), CharKey(0x84));  // ä
  EXPECT_EQ(DecodeOne("\xDF", charset), CharKey(0xE1));  // ß
  EXPECT_EQ(DecodeOne("\xBE", charset), CharKey('?'));   // ¾ is not in code page 437
  EXPECT_EQ(PastedText("Gr\xFC\xDF"
                       "e\n",
                       charset),
            "Gr\x81\xE1"
            "e\r\n");
  EXPECT_TRUE(charset.canShow(U'Ö'));
  EXPECT_FALSE(charset.canShow(U'─'));
  EXPECT_FALSE(charset.canShow(U'€'));
}

TEST(TerminalCharset, TheCLocaleShowsAsciiAndReadsUtf8WhereItIsSent) {
  ASSERT_STREQ(nl_langinfo(CODESET), "ANSI_X3.4-1968");
  const TerminalCharset charset = TerminalCharset::ofLocale();
  EXPECT_FALSE(charset.isUtf8());
  EXPECT_TRUE(charset.canShow(U'a'));
  EXPECT_FALSE(charset.canShow(U'ä'));
  EXPECT_EQ(DecodeOne("\xC3\xA4", charset), CharKey(0x84));
  EXPECT_EQ(DecodeOne("\xE4", charset), std::nullopt);
  EXPECT_EQ(PastedText("\xC3\xA4\xE4", charset), "\x84?");
}

TEST(TerminalCharset, Utf8StepsThroughACharacterByteByByte) {
  const TerminalCharset utf8;
  struct Case {
    const char* what;
    std::string bytes;
    Step step;
    char32_t ch;
  };
  const Case cases[] = {
      {"ASCII", "a", Step::Char, U'a'},
      {"the lead byte of ä", "\xC3", Step::More, 0},
      {"ä", "\xC3\xA4", Step::Char, U'ä'},
      {"two bytes of three", "\xE2\x95", Step::More, 0},
      {"a lead byte and no continuation", "\xE2z", Step::Invalid, 0},
      {"a stray continuation", "\xA4", Step::Invalid, 0},
      {"overlong", "\xC0\xAF", Step::Invalid, 0},
  };
  for (const Case& c : cases) {
    char32_t ch = 0;
    EXPECT_EQ(utf8.decode(c.bytes, ch), c.step) << c.what;
    if (c.step == Step::Char) {
      EXPECT_EQ(ch, c.ch) << c.what;
    }
  }
}

// The letters xterm's terminfo offers in its alternate set: lines and the checkerboard, no
// arrows, no blocks.
std::optional<wchar_t> XtermAlternate(char letter) {
  const std::string_view offered = "`afgijklmnopqrstuvwxyz{|}~";
  if (offered.find(letter) == std::string_view::npos) return std::nullopt;
  return static_cast<wchar_t>(letter);
}

bool ShowsAscii(char32_t ch) {
  return ch >= 0x20 && ch < 0x7F;
}

TEST(GlyphMap, AnAsciiTerminalDrawsLinesFromItsAlternateSetAndNothingAboveAscii) {
  const GlyphMap glyphs(ShowsAscii, XtermAlternate);
  struct Case {
    std::uint8_t code;
    wchar_t ch;
    bool alternate;
  };
  const Case cases[] = {
      {0xC9, L'l', true},   // ╔ double lines take the single ones
      {0xCD, L'q', true},   // ═
      {0xBA, L'x', true},   // ║
      {0xC5, L'n', true},   // ┼
      {0xB0, L'a', true},   // ░ the checkerboard where the set lacks the board
      {0xB1, L'a', true},   // ▒
      {0xF8, L'f', true},   // ° the degree sign from the alternate set
      {0xDB, L'#', false},  // █ no block in xterm's set
      {0x1E, L'^', false},  // ▲ no arrows either
      {0x84, L'a', false},  // ä
      {0xE1, L's', false},  // ß
      {0x0F, L'*', false},  // ☼ the modified mark
      {0x0E, L'?', false},  // ♫ nothing fits
      {0xDF, L'-', false},  // ▀ under a button: a quiet line
      {0xDC, L'_', false},  // ▄ beside it
      {'A', L'A', false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(glyphs[c.code].ch, c.ch) << int(c.code);
    EXPECT_EQ(glyphs[c.code].alternate, c.alternate) << int(c.code);
  }
  for (int code = 0; code < 256; ++code) EXPECT_LT(glyphs[code].ch, 0x7F) << code;
}

TEST(GlyphMap, ATerminalWithoutAnAlternateSetGetsAsciiFrames) {
  const GlyphMap glyphs(ShowsAscii, [](char) { return std::nullopt; });
  EXPECT_EQ(glyphs[0xC9].ch, L'+');
  EXPECT_EQ(glyphs[0xCD].ch, L'=');
  EXPECT_EQ(glyphs[0xB3].ch, L'|');
  EXPECT_EQ(glyphs[0xC4].ch, L'-');
  for (int code = 0; code < 256; ++code) EXPECT_FALSE(glyphs[code].alternate) << code;
}

TEST(GlyphMap, ALatin1TerminalShowsItsOwnLettersAndDrawsTheRest) {
  const GlyphMap glyphs(
      [](char32_t ch) { return ch >= 0x20 && ch < 0x100 && !(ch >= 0x7F && ch < 0xA0); },
      XtermAlternate);
  EXPECT_EQ(glyphs[0x84].ch, L'ä');
  EXPECT_EQ(glyphs[0x99].ch, L'Ö');
  EXPECT_EQ(glyphs[0xF8].ch, L'°');  // its own degree sign before the alternate set's
  EXPECT_FALSE(glyphs[0xF8].alternate);
  EXPECT_EQ(glyphs[0xCD].ch, L'q');
  EXPECT_TRUE(glyphs[0xCD].alternate);
  EXPECT_EQ(glyphs[0xDF].ch, L'¯');  // ▀ by the set's own upper bar
  EXPECT_EQ(glyphs[0xE1].ch, L'ß');
}

TEST(GlyphMap, AUtf8TerminalShowsEveryGlyph) {
  const GlyphMap glyphs;
  EXPECT_EQ(glyphs[0xCD].ch, L'═');
  EXPECT_EQ(glyphs[0x0F].ch, L'☼');
  EXPECT_EQ(glyphs[0].ch, L' ');
  EXPECT_FALSE(glyphs[0xCD].alternate);
}

}  // namespace
}  // namespace varnel::test
