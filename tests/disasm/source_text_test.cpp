/*
 * Pins the disassembler's output down to the last blank and CR LF, for one object read as
 * relocatable and one read as fixed-origin. The whole returned text is compared, heading comment
 * included.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/disasm/round_trip.h"

namespace varnel::test {

namespace {

TEST(SourceText, ARelocatableProgramGetsLabelsForItsAddressesAndItsDataSectionBack) {
  const std::string object = ObjectOf(
      "START: ADD D2, NEXT\r\nNEXT: DW START+1, $1234\r\n DATA\r\nD1: BW 2\r\nD2: BW 3\r\n");
  // ADD fills addresses 0 to 2 and DW 3 and 4, so D2 lies at 5 + 2 = 7. START+1 falls inside the
  // ADD and is written relative to the label before it; D1, which nothing refers to, gets no
  // label.
  EXPECT_EQ(SourceOf(object, FormChoice::Guess, {std::nullopt, true}),
            "; Relocatable object file: 5 code words, 5 data words, 3 relocation entries.\r\n"
            "L0000:  ADD L0007, L0003                ; 0000: 09A0 0007 0003\r\n"
            "L0003:  DW L0000+$0001, $1234           ; 0003: 0001 1234\r\n"
            "        DATA\r\n"
            "        BW 2                            ; 0005:\r\n"
            "L0007:  BW 3                            ; 0007:\r\n");
}

TEST(SourceText, AFixedOriginImageSaysWhichOriginItAssumesAndShowsTheOneGiven) {
  const std::string object = ObjectBytes({0x09A0, 0x0010});  // its second value word is missing
  // The ADD is cut off by the end of the file, so both words come out as DW.
  EXPECT_EQ(SourceOf(object, FormChoice::Fixed),
            "; Fixed-origin object file: 2 code words.\r\n"
            "; The file does not hold its origin: $0100 is assumed (--origin gives it).\r\n"
            "        ORIGIN $0100\r\n"
            "        DW $09A0, $0010\r\n");
  EXPECT_EQ(SourceOf(object, FormChoice::Fixed, {0x0400, true}),
            "; Fixed-origin object file: 2 code words.\r\n"
            "        ORIGIN $0400\r\n"
            "        DW $09A0, $0010                 ; 0400: 09A0 0010\r\n");
}

}  // namespace

}  // namespace varnel::test
