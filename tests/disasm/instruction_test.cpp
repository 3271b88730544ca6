/*
 * Turns single code words with their value words into statement text and compares it with the
 * expected line, letter for letter. The helper works in a fixed order: decode the word, format its
 * values, then append the text with those values as operands. Both tables feed the same
 * parameterised test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "asm/text.h"
#include "disasm/instruction.h"

namespace varnel::test {

namespace {

using namespace varnel::disassembler;

// The statement of a code word and its value words.
std::string Decoded(std::uint16_t code, std::vector<std::uint16_t> values) {
  const Instruction instruction = DecodeCodeWord(code);
  // EXPECT rather than ASSERT, which cannot be used in a function that returns a string; after a
  // wrong count the text is still built.
  EXPECT_EQ(ValueWordCount(instruction), values.size());
  std::vector<std::string> texts;
  // Only the number is written here, as $0010 for 0x10; a # or brackets around it come from the
  // decoded instruction.
  for (std::uint16_t value : values) texts.push_back("$" + assembler::HexWord(value));
  std::string line;
  AppendInstructionText(line, instruction, texts);
  return line;
}

struct DecodeCase {
  std::uint16_t code;
  // In the order they follow the code word, and empty when the word itself holds the constants, as
  // 0x8900 does with #1 and #0.
  std::vector<std::uint16_t> values;
  const char* line;
};

class Decoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Decoding, GivesTheLineInItsOneSpelling) {
  // The line depends on the values too: 0x09AF with 0x10 twice gives BSWP $0010, but with 0x10 and
  // 0x20 both operands are written.
  EXPECT_EQ(Decoded(GetParam().code, GetParam().values), GetParam().line);
}

// The examples of the instruction encoding, with X = $0010 and Y = $0020.
INSTANTIATE_TEST_SUITE_P(
    TheEncodingsExamples, Decoding,
    ::testing::Values(DecodeCase{0x7790, {5, 0x10, 0x20}, "ADD EQ SF #$0005, $0010, ($0020)"},
                      DecodeCase{0x09A0, {0x10, 0x20}, "ADD $0010, $0020"},
                      DecodeCase{0x0A22, {0x10, 0x10}, "ROR $0010"},
                      DecodeCase{0x09AF, {0x10, 0x10}, "BSWP $0010"},
                      DecodeCase{0x8900, {}, "ADD ~#1, #0"},
                      DecodeCase{0x08A4, {0x10, 0x20}, "SUB $0010, $0020, -"}));

// Operands left out only where the group fills them in alike.
INSTANTIATE_TEST_SUITE_P(
    TheGroupsShortForms, Decoding,
    ::testing::Values(DecodeCase{0x0A22, {0x10, 0x20}, "ROR $0010, $0020"},
                      DecodeCase{0x0AA2, {0x10, 0x20, 0x30}, "ROR $0010, $0020, $0030"},
                      DecodeCase{0xAA22, {0x10, 0x10}, "ROR ~$0010"},
                      DecodeCase{0x8A22, {0x10, 0x10}, "ROR ~$0010, $0010"},
                      DecodeCase{0x8BA2, {0x10, 0x10, 0x10}, "ROR ~$0010, $0010, ($0010)"},
                      DecodeCase{0x89AF, {0x10, 0x10}, "BSWP ~$0010, $0010"},
                      DecodeCase{0x09AF, {0x10, 0x20}, "BSWP $0010, $0020"},
                      DecodeCase{0x0AAF, {0x10, 0x10, 0x10}, "BSWP $0010, $0010, $0010"},
                      DecodeCase{0x0951, {7, 7}, "NOR #$0007, #$0007"},
                      DecodeCase{0x0800, {}, "ADD #1, #0, -"},
                      DecodeCase{0xF7FF, {1, 2, 3}, "BSWP LE SF ($0001), ($0002), ($0003)"},
                      DecodeCase{0x0000, {}, "ADD ME #1, #0, -"},
                      DecodeCase{0xF800, {}, "ADD ~@#1, #0, ~@-"}));

}  // namespace

}  // namespace varnel::test
