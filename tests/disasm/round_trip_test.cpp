#include <gtest/gtest.h>

#include <string>

#include "tests/disasm/random_program.h"
#include "tests/disasm/round_trip.h"

namespace varnel::test {

namespace {

// The source, assembled, disassembled and assembled again, gives the same object file.
void ExpectRoundTrip(const std::string& source, FormChoice form = FormChoice::Guess,
                     const SourceOptions& options = {}) {
  const std::string object = ObjectOf(source);
  const std::string again = SourceOf(object, form, options);
  EXPECT_EQ(ObjectWordsText(ObjectOf(again)), ObjectWordsText(object)) << source << "\n---\n"
                                                                       << again;
}

TEST(RoundTrip, RandomRelocatableProgramsComeBackAsTheSameObjectFile) {
  for (unsigned seed = 1; seed <= 150; ++seed) {
    SCOPED_TRACE(seed);
    const std::string source = RandomProgram(seed).generate(false, 60);
    ExpectRoundTrip(source);
    ExpectRoundTrip(source, FormChoice::Relocatable, {std::nullopt, true});
  }
}

TEST(RoundTrip, RandomFixedOriginProgramsComeBackAsTheSameObjectFileWithOrWithoutTheirOrigin) {
  for (unsigned seed = 1000; seed <= 1100; ++seed) {
    SCOPED_TRACE(seed);
    const std::string source = RandomProgram(seed).generate(true, 60);
    ExpectRoundTrip(source);
    ExpectRoundTrip(source, FormChoice::Fixed);
    ExpectRoundTrip(source, FormChoice::Fixed, {0x7000, true});
  }
}

TEST(RoundTrip, TheEdgesOfTheTwoFormsComeBackAsTheSameObjectFile) {
  const char* sources[] = {
      "",              // the header alone
      "ORIGIN 5\r\n",  // an empty file
      "ADD #1, #0\r\n  DATA\r\n  BW 7\r\n",
      "  DATA\r\nD: BW 5\r\n",  // a data section without code
      // Addresses in the data section, behind it and far beyond the program.
      "ADD D1, D2+1, END\r\nDW D1+100, START+$F000\r\nSTART: DW 1\r\nEND: DATA\r\nD1: BW 2\r\n"
      "D2: BW 5\r\n",
      // Addresses inside an instruction and inside a run of words.
      "EQU X 2\r\nEQU Y 3\r\nA: ADD X, Y\r\nW: DW 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11\r\n"
      "DW A+1, A+2, W+5, W+10\r\n",
      // A relocated word where an instruction's code word could stand.
      "DW L, L, L\r\nL: DW $09A0, L\r\n",
      // A fixed-origin program that wraps past the last address.
      "ORIGIN $FFF0\r\nBW 20, 7\r\nADD #1, #0, $FFFF\r\n",
  };
  for (const char* source : sources) {
    SCOPED_TRACE(source);
    ExpectRoundTrip(source);
  }
  ExpectRoundTrip("ORIGIN $FFF0\r\nBW 20, 7\r\nADD #1, #0, $FFFF\r\n", FormChoice::Fixed,
                  {0xFFF0, false});
}

TEST(RoundTrip, AProgramWhoseDataSectionWrapsTheTotalSizeComesBackWhenReadAsRelocatable) {
  // Total size (1 + 65535) modulo 65536 is 0, less than the code size: guessed as fixed-origin,
  // both readings give the same bytes.
  const std::string source = "ADD #1, #0\r\nDATA\r\nBW $FFFF\r\n";
  ExpectRoundTrip(source, FormChoice::Relocatable);
  ExpectRoundTrip(source);
}

std::string Example(const std::string& name) {
  return ReadFile(std::string(VARNEL_SOURCE_DIR) + "/examples/" + name);
}

TEST(RoundTrip, TheBundledExampleWithItsMacrosComesBackAsTheSameObjectFile) {
  const std::string object =
      ObjectOf({{"PROG.ASM", Example("demo.asm")}, {"MAKROS.ASM", Example("makros.asm")}});
  ASSERT_FALSE(object.empty());
  EXPECT_EQ(ObjectWordsText(ObjectOf(SourceOf(object))), ObjectWordsText(object));
}

}  // namespace

}  // namespace varnel::test
