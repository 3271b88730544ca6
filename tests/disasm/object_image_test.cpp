/*
 * Feeds small object files, built word by word, to ReadObjectImage and checks what it makes of
 * them. One table covers how the form is guessed from the contents, two single tests cover the
 * parts of a relocatable file and a form named by the caller, and a last table covers files that
 * are refused. A reading carries either a usable image or a fault, so each test looks at the fault
 * before it trusts the rest.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/disasm/round_trip.h"

namespace varnel::test {

namespace {

struct GuessCase {
  const char* what;
  std::string bytes;
  Form form;
  // For a fixed-origin file this is the whole file in words; for a relocatable one it leaves out
  // the two header words and the relocation entries.
  std::size_t codeWords;
};

class Guessing : public ::testing::TestWithParam<GuessCase> {};

TEST_P(Guessing, ReadsTheFormTheSizesFit) {
  const ObjectReading reading = ReadObjectImage(GetParam().bytes, FormChoice::Guess);
  ASSERT_FALSE(reading.fault);
  EXPECT_EQ(reading.image.form, GetParam().form);
  EXPECT_EQ(reading.image.code.size(), GetParam().codeWords);
}

// A relocatable file starts with the total size and the code size, followed by the code and then
// by entries that descend and lie below the code size. A file that breaks this is guessed to be
// fixed-origin: after {3, 3, 0, 0, 0} the entries 2, 1 give three code words, but 1, 2 turn all
// seven words into code.
INSTANTIATE_TEST_SUITE_P(
    Files, Guessing,
    ::testing::Values(
        GuessCase{"empty", "", Form::Fixed, 0},
        GuessCase{"one word", ObjectBytes({0x1234}), Form::Fixed, 1},
        GuessCase{"header alone", ObjectBytes({0, 0}), Form::Relocatable, 0},
        GuessCase{"data section", ObjectBytes({5, 1, 0x0800}), Form::Relocatable, 1},
        GuessCase{"one entry", ObjectBytes({3, 3, 0x0A00, 0, 0, 1}), Form::Relocatable, 3},
        GuessCase{"descending entries", ObjectBytes({3, 3, 0, 0, 0, 2, 1}), Form::Relocatable, 3},
        GuessCase{"total below code", ObjectBytes({1, 2, 0, 0}), Form::Fixed, 4},
        GuessCase{"ascending entries", ObjectBytes({3, 3, 0, 0, 0, 1, 2}), Form::Fixed, 7},
        GuessCase{"equal entries", ObjectBytes({3, 3, 0, 0, 0, 1, 1}), Form::Fixed, 7},
        GuessCase{"entry outside the code", ObjectBytes({3, 3, 0, 0, 0, 3}), Form::Fixed, 6},
        GuessCase{"code past the end", ObjectBytes({9, 9, 0}), Form::Fixed, 3}),
    [](const auto& info) {
      // The text becomes part of a gtest test name, which may not contain blanks; names must still
      // differ once these are gone.
      std::string name = info.param.what;
      std::erase(name, ' ');
      return name;
    });

TEST(Reading, ARelocatableFileGivesItsCodeDataSizeAndEntries) {
  // The data size is the total less the code, 7 - 3 = 4. No data words are stored in the file: the
  // two words after the code are already the entries, which keep their file order.
  const ObjectReading reading =
      ReadObjectImage(ObjectBytes({7, 3, 0x0A00, 0, 0x1234, 2, 1}), FormChoice::Guess);
  ASSERT_FALSE(reading.fault);
  EXPECT_EQ(reading.image.code, (std::vector<std::uint16_t>{0x0A00, 0, 0x1234}));
  EXPECT_EQ(reading.image.dataWords, 4);
  EXPECT_EQ(reading.image.relocations, (std::vector<std::uint16_t>{2, 1}));
}

TEST(Reading, ANamedFormOverridesTheGuess) {
  const std::string header = ObjectBytes({0, 0});
  // Guessed, these two zero words would be an empty relocatable program; read as fixed-origin they
  // are two words of code.
  EXPECT_EQ(ReadObjectImage(header, FormChoice::Fixed).image.code.size(), 2u);
  // A total below the code size is no fault when the form is named: 0 - 1 wraps in 16 bits to a
  // data size of 0xFFFF.
  const ObjectReading wrapped =
      ReadObjectImage(ObjectBytes({0, 1, 0x0800}), FormChoice::Relocatable);
  ASSERT_FALSE(wrapped.fault);
  EXPECT_EQ(wrapped.image.form, Form::Relocatable);
  EXPECT_EQ(wrapped.image.dataWords, 0xFFFF);
}

struct FaultCase {
  const char* what;
  std::string bytes;
  FormChoice form;
  // In bytes from the start of the file, header included.
  std::size_t offset;
  const char* reason;
};

class Faults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(Faults, NameTheByteWhereTheFileStopsMakingSense) {
  const ObjectReading reading = ReadObjectImage(GetParam().bytes, GetParam().form);
  // Must stop the test on failure, since the next lines dereference the fault.
  ASSERT_TRUE(reading.fault);
  EXPECT_EQ(reading.fault->offset, GetParam().offset);
  EXPECT_EQ(reading.fault->reason, GetParam().reason);
  // Holds even when the code was complete and only a later relocation entry is wrong.
  EXPECT_TRUE(reading.image.code.empty());
}

// The offset points at the first byte that does not fit, or at the end of a file that is too
// short. In "entry outside" the entries are words 4 and 5, so the bad one is at byte 10. In "code
// cut" the file ends at byte 8, while a 4-byte header and three words need 10. Word 32768 of a
// file that is too large starts at byte 2 * 32767 = 65534.
INSTANTIATE_TEST_SUITE_P(
    BrokenFiles, Faults,
    ::testing::Values(
        FaultCase{"odd", "\x01\x02\x03", FormChoice::Guess, 2,
                  "odd length: the last byte is half a word"},
        FaultCase{"odd fixed", std::string(9, '\0'), FormChoice::Fixed, 8,
                  "odd length: the last byte is half a word"},
        FaultCase{"odd relocatable", ObjectBytes({1, 1, 0}) + "x", FormChoice::Relocatable, 6,
                  "odd length: the last byte is half a word"},
        FaultCase{"no header", ObjectBytes({5}), FormChoice::Relocatable, 2,
                  "the file ends inside the size header (4 bytes)"},
        FaultCase{"code too large", ObjectBytes({0x8000, 0x8000}), FormChoice::Relocatable, 2,
                  "code size 32768 is more than a program holds (32767 words)"},
        FaultCase{"code cut", ObjectBytes({3, 3, 0, 0}), FormChoice::Relocatable, 8,
                  "the file ends inside the code (3 code words end at byte 10)"},
        FaultCase{"entry outside", ObjectBytes({2, 2, 0, 0, 1, 2}), FormChoice::Relocatable, 10,
                  "relocation entry $0002 is not the address of a code word"},
        FaultCase{"entries ascending", ObjectBytes({3, 3, 0, 0, 0, 1, 2}), FormChoice::Relocatable,
                  12,
                  "relocation entry $0002 does not descend from $0001 (the assembler writes them "
                  "from the last word down)"},
        FaultCase{"entry twice", ObjectBytes({3, 3, 0, 0, 0, 1, 1}), FormChoice::Relocatable, 12,
                  "relocation entry $0001 does not descend from $0001 (the assembler writes them "
                  "from the last word down)"},
        FaultCase{"fixed too large", std::string(2 * 32768, '\0'), FormChoice::Fixed, 65534,
                  "more words than a program holds (32767)"},
        FaultCase{"guessed too large", std::string(2 * 32768, '\0'), FormChoice::Guess, 65534,
                  "more words than a program holds (32767)"},
        FaultCase{"longer than any", std::string(MaxObjectBytes + 1, '\0'), FormChoice::Guess,
                  MaxObjectBytes, "longer than any object file (131072 bytes)"}),
    [](const auto& info) {
      std::string name = info.param.what;
      std::erase(name, ' ');
      return name;
    });

}  // namespace

}  // namespace varnel::test
