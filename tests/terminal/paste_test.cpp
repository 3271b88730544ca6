// Bracketed paste as the key decoder reads it, and the OSC 52 sequence for the clipboard.
#include <curses.h>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>

#include "tests/support/paste_fixture.h"
#include "ui/core/event.h"
#include "ui/terminal/key_decoder.h"
#include "ui/terminal/osc52.h"

namespace varnel::test {
namespace {

constexpr std::string_view Start = "\x1B[200~";
constexpr std::string_view End = "\x1B[201~";

// What the input that begins with `code` decodes to: a key as its character (a function key as
// <Fn>), a paste in brackets.
std::string Decoded(KeyDecoder& decoder, int code) {
  std::string out;
  if (auto key = decoder.decode(code)) {
    out += key->code == TermKeyCode::Function ? "<F" + std::to_string(key->function) + ">"
                                              : std::string(1, static_cast<char>(key->ch));
  }
  if (auto paste = decoder.takePaste()) out += "[" + *paste + "]";
  return out;
}

// Decodes everything: what the decoder holds first, then each new event that `waitNext` gives
// until it gives NoInput.
std::string DecodedAll(KeyDecoder& decoder, const std::function<int()>& waitNext) {
  std::string out;
  for (;;) {
    auto code = decoder.takePending();
    if (!code) code = waitNext();
    if (code == NoInput) return out;
    out += Decoded(decoder, *code);
  }
}

// Input that all waits already; the decoder reads pastes through the same script, byte by byte
// or in pieces of `piece` bytes as the terminal reads them.
struct Script {
  std::deque<int> input;
  std::size_t piece = 0;
  KeyDecoder decoder{[this] { return next(); }, [](int) { return std::string(); },
                     piece == 0 ? ReadChunk() : [this](int) { return nextPiece(); }};

  explicit Script(std::string_view bytes, std::size_t pieceSize = 0) : piece(pieceSize) {
    for (char ch : bytes) input.push_back(static_cast<unsigned char>(ch));
  }
  std::string nextPiece() {
    std::string bytes;
    while (!input.empty() && bytes.size() < piece) bytes += static_cast<char>(next());
    return bytes;
  }
  int next() {
    if (input.empty()) return NoInput;
    const int code = input.front();
    input.pop_front();
    return code;
  }
  // Decodes everything: the keys as text (their characters), each paste in brackets.
  std::string run() {
    return DecodedAll(decoder, [this] { return input.empty() ? NoInput : next(); });
  }
};

TEST(BracketedPaste, ALargePasteArrivesAsOneTextNeverAsKeysHoweverItIsRead) {
  const PasteFixture paste = LargePaste(2000);
  ASSERT_LT(paste.cp437.size(), 65520u);
  for (std::size_t piece : {0, 1, 7, 4096, 65536}) {
    Script script("a" + std::string(Start) + paste.utf8 + std::string(End) + "b\x1B[20~", piece);
    const std::string keys = script.run();
    // Compared as a whole, shown only in part: the text is long.
    EXPECT_TRUE(keys == "a[" + paste.cp437 + "]b<F9>")
        << piece << ": " << keys.size() << " " << keys.substr(0, 80);
  }
}

// Input as the terminal wrote it, in separate writes: a read gets what the current write left, and
// only waiting (a chunk read, or the next event) gets the next write.
struct Writes {
  std::deque<std::string> writes;
  KeyDecoder decoder{[this] { return next(); }, [](int) { return std::string(); },
                     [this](int) { return nextWrite(); }};

  int next() {
    if (writes.empty() || writes.front().empty()) return NoInput;
    const int code = static_cast<unsigned char>(writes.front()[0]);
    writes.front().erase(0, 1);
    return code;
  }
  std::string nextWrite() {
    while (!writes.empty() && writes.front().empty()) writes.pop_front();
    if (writes.empty()) return {};
    std::string bytes = std::move(writes.front());
    writes.pop_front();
    return bytes;
  }
  // Like Script::run; waiting for the next event reaches the next write.
  std::string run() {
    return DecodedAll(decoder, [this] {
      int code = NoInput;
      while (code == NoInput && !writes.empty())
        if ((code = next()) == NoInput) writes.pop_front();
      return code;
    });
  }
};

TEST(SplitInput, ASequenceOrCharacterCutBetweenTwoWritesIsReadWhole) {
  struct Case {
    const char* what;
    std::deque<std::string> writes;
    std::string keys;
  };
  const Case cases[] = {
      {"the opening of a paste", {"\x1B[20", "0~ab\x1B[201~c"}, "[ab]c"},
      {"the closing of a paste", {"\x1B[200~ab\x1B[20", "1~c"}, "[ab]c"},
      {"an umlaut", {"\xC3", "\xA4x"}, "\x84x"},
      {"a character of three bytes", {"\xE2\x95", "\x90"}, "\xCD"},
      {"a function key", {"\x1B[2", "0~"}, "<F9>"},
      {"an old mouse report", {"\x1B[M ", "%$z"}, "z"},
  };
  for (const Case& c : cases) {
    Writes input{c.writes};
    EXPECT_EQ(input.run(), c.keys) << c.what;
  }
}

TEST(BracketedPaste, TextConversion) {
  struct Case {
    const char* what;
    std::string utf8;
    std::string cp437;
  };
  const Case cases[] = {
      {"LF, CR LF and a lone CR all become CR LF", "a\nb\r\nc\rd\r", "a\r\nb\r\nc\r\nd\r\n"},
      {"CR CR LF is two line breaks", "a\r\r\nb", "a\r\n\r\nb"},
      {"umlauts and sharp s", "\xC3\xA4\xC3\x96\xC3\x9F", "\x84\x99\xE1"},
      {"what code page 437 lacks becomes ?", "\xE2\x82\xAC!", "?!"},
      {"a malformed byte becomes ?", "a\xFFz", "a?z"},
      {"Escape and tabs stay text", "\x1B[A\t", "\x1B[A\t"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PastedText(c.utf8), c.cp437) << c.what;
}

TEST(BracketedPaste, APasteEndsAtAPauseWithoutItsClosingSequence) {
  // A closing sequence cut short is text, not a key.
  Script script(std::string(Start) + "x\x1B[20");
  EXPECT_EQ(script.run(), "[x\x1B[20]");
  Script escapes(std::string(Start) + "\x1B\x1B[201~y");
  EXPECT_EQ(escapes.run(), "[\x1B]y");
}

TEST(BracketedPaste, AnOverlongPasteIsCutLongerThanAnyText) {
  const std::string text(3 * MaxPasteLength, 'x');
  Script script(std::string(Start) + text + std::string(End) + "z");
  EXPECT_TRUE(script.run() == "[" + std::string(MaxPasteLength, 'x') + "]z");
  // Megabytes are skipped, not kept, and what follows them is typed.
  Script huge(std::string(Start) + std::string(4 << 20, '\xE4') + std::string(End) + "z", 65536);
  EXPECT_TRUE(huge.run() == "[" + std::string(MaxPasteLength, '?') + "]z");
}

TEST(BracketedPaste, AResizeDuringAPasteIsKeptForLater) {
  Script script(std::string(Start) + "ab" + std::string(End));
  script.input.insert(script.input.begin() + Start.size() + 1, KEY_RESIZE);
  ASSERT_EQ(script.decoder.decode(script.next()), std::nullopt);
  EXPECT_EQ(script.decoder.takePaste(), "ab");
  EXPECT_EQ(script.decoder.takePending(), KEY_RESIZE);
}

TEST(Osc52, SequenceCarriesTheUtf8TextInBase64WithLfLineEnds) {
  EXPECT_EQ(Osc52Sequence("Gr\x81\xE1"
                          "e\r\n\tA\xAB\x1B"),
            "\x1B]52;c;R3LDvMOfZQoJQcK9Gw==\a");
  EXPECT_EQ(Base64("a"), "YQ==");
  EXPECT_EQ(Base64("ab"), "YWI=");
  EXPECT_EQ(Base64("abc"), "YWJj");
  EXPECT_EQ(Osc52Sequence(""), "\x1B]52;c;\a");
}

TEST(Osc52, TextsBeyondTheLimitAreNotSent) {
  EXPECT_TRUE(Osc52Sequence(std::string(MaxClipboardBytes, 'x')));
  EXPECT_FALSE(Osc52Sequence(std::string(MaxClipboardBytes + 1, 'x')));
  // The limit counts the UTF-8 bytes: every umlaut takes two.
  EXPECT_FALSE(Osc52Sequence(std::string(MaxClipboardBytes / 2 + 1, '\x84')));
  // Line ends shrink to one byte before the count.
  std::string lines;
  while (lines.size() < MaxClipboardBytes) lines += "x\r\n";
  EXPECT_TRUE(Osc52Sequence(lines));
}

}  // namespace
}  // namespace varnel::test
