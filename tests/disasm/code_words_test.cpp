/*
 * Builds images that together hold each of the 65536 code words, disassembles them and assembles
 * the source again, expecting the same bytes. The test appends a code word and as many value words
 * as the decoder asks for; once enough words are gathered, the helper checks that chunk and a new
 * image begins.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "disasm/instruction.h"
#include "disasm/statements.h"
#include "tests/disasm/round_trip.h"

namespace varnel::test {

namespace {

// Kept below the 32767 words a program holds, since a chunk may overrun this by the last
// instruction's value words.
constexpr std::size_t ChunkWords = 32000;

// The image as the bytes of a fixed-origin object file.
std::string FixedObject(const std::vector<std::uint16_t>& words) {
  std::string bytes;
  for (std::uint16_t word : words) {
    bytes += static_cast<char>(word >> 8);
    bytes += static_cast<char>(word & 0xFF);
  }
  return bytes;
}

// Every code word stands as an instruction and the source assembles to the image again.
void ExpectInstructionsComeBack(const std::vector<std::uint16_t>& image, std::size_t codeWords) {
  const std::vector<Statement> statements =
      SplitStatements(image, std::vector<bool>(image.size(), false));
  ASSERT_EQ(statements.size(), codeWords);
  for (const Statement& statement : statements) ASSERT_TRUE(statement.instruction);
  const std::string object = FixedObject(image);
  const std::string source = SourceOf(object, FormChoice::Fixed);
  const std::string again = ObjectOf(source);
  const auto [differs, _] = std::mismatch(object.begin(), object.end(), again.begin(), again.end());
  // The comparison stops at the shorter end, so only the sizes reveal surplus bytes in the result.
  if (differs == object.end() && again.size() == object.size()) return;
  const std::size_t word = static_cast<std::size_t>(differs - object.begin()) / 2;
  // The differing word may be a value word. With statements starting at 0, 3 and 5, word 4 finds
  // the one at 5, and the statement before it, at 3, is the one that holds the word.
  const auto line =
      std::upper_bound(statements.begin(), statements.end(), word,
                       [](std::size_t at, const Statement& s) { return at < s.start; });
  ADD_FAILURE() << "the code word $" << HexWord(image[(line - 1)->start]) << " comes back as $"
                << HexWord(again.size() > 2 * word + 1
                               ? static_cast<std::uint16_t>(
                                     static_cast<unsigned char>(again[2 * word]) << 8 |
                                     static_cast<unsigned char>(again[2 * word + 1]))
                               : 0);
}

TEST(CodeWords, EveryCodeWordWithItsValueWordsDecodesToALineThatAssemblesToTheSameWords) {
  std::vector<std::uint16_t> image;
  std::size_t codeWords = 0;
  // Wider than 16 bits, as a 16-bit counter would wrap from $FFFF to 0 and never end the loop.
  for (unsigned word = 0; word <= 0xFFFF; ++word) {
    const auto code = static_cast<std::uint16_t>(word);
    image.push_back(code);
    ++codeWords;
    const std::size_t values = ValueWordCount(DecodeCodeWord(code));
    for (std::size_t i = 0; i < values; ++i) {
      // Neighbouring values differ, so that a swap shows: after code word 2 the first would be
      // $000E and the second $111F.
      image.push_back(static_cast<std::uint16_t>(word * 7 + i * 0x1111));
    }
    if (image.size() >= ChunkWords || word == 0xFFFF) {
      ExpectInstructionsComeBack(image, codeWords);
      image.clear();
      codeWords = 0;
    }
  }
}

}  // namespace

}  // namespace varnel::test
