#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/disasm/round_trip.h"

namespace varnel::test {

namespace {

// A relocatable object file of random words: any set of them marked for relocation (listed from
// the last down, as the assembler writes them), holding any address, and a data section of any
// size. The assembler writes such a file from DW lines of labels and numbers.
std::string RandomRelocatableObject(std::mt19937& rng) {
  std::uniform_int_distribution<int> word(0, 0xFFFF);
  const int codeWords = std::uniform_int_distribution<int>(1, 300)(rng);
  const int dataWords = std::uniform_int_distribution<int>(0, 3)(rng) == 0 ? word(rng) % 50 : 0;
  std::vector<std::uint16_t> words{static_cast<std::uint16_t>(codeWords + dataWords),
                                   static_cast<std::uint16_t>(codeWords)};
  // Small values point into the program, others anywhere.
  for (int i = 0; i < codeWords; ++i) {
    words.push_back(static_cast<std::uint16_t>(word(rng) % 3 == 0 ? word(rng) % 400 : word(rng)));
  }
  for (int address = codeWords - 1; address >= 0; --address) {
    if (word(rng) % 4 == 0) words.push_back(static_cast<std::uint16_t>(address));
  }
  std::string bytes;
  for (std::uint16_t w : words) {
    bytes += static_cast<char>(w >> 8);
    bytes += static_cast<char>(w & 0xFF);
  }
  return bytes;
}

TEST(RandomObjects, RelocatableFilesOfAnyWordsAndEntriesComeBackAsTheSameBytes) {
  std::mt19937 rng(20);
  for (int run = 0; run < 150; ++run) {
    SCOPED_TRACE(run);
    const std::string object = RandomRelocatableObject(rng);
    const std::string source = SourceOf(object);
    ASSERT_EQ(ObjectWordsText(ObjectOf(source)), ObjectWordsText(object)) << source;
  }
}

TEST(RandomObjects, AnyFileOfEvenLengthComesBackAsTheSameBytesGuessedOrReadAsFixedOrigin) {
  std::mt19937 rng(21);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int run = 0; run < 50; ++run) {
    SCOPED_TRACE(run);
    std::string object(2 * std::uniform_int_distribution<std::size_t>(0, 2000)(rng), '\0');
    std::generate(object.begin(), object.end(), [&] { return static_cast<char>(byte(rng)); });
    for (FormChoice form : {FormChoice::Guess, FormChoice::Fixed}) {
      const std::string source = SourceOf(object, form);
      ASSERT_EQ(ObjectWordsText(ObjectOf(source)), ObjectWordsText(object)) << source;
    }
  }
}

}  // namespace

}  // namespace varnel::test
