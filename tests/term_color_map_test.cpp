/*
 * Checks how LookOf turns a PC text attribute and a number of terminal colours into foreground,
 * background, bold and a colour pair number. One test compares chosen attributes with known looks;
 * the other runs through all 256 attributes to check the pair numbering against PairsNeeded.
 */
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "ui/terminal/color_map.h"

namespace varnel {
namespace {

TEST(ColorMap, PcColoursAsAnsiColours) {
  struct Case {
    std::uint8_t attribute;
    int colors;
    short foreground, background;
    bool bold;
  };
  // The high digit is the background, the low one the foreground, and PC and ANSI swap red and
  // blue. So 0x4E has background 4, ANSI 1, and foreground 14, which is brown (ANSI 3) made
  // bright: 3 + 8 = 11 with 16 colours, 3 and bold with 8.
  const Case cases[] = {
      {0x1F, 256, 15, 4, false},  // white on blue
      {0x1F, 8, 7, 4, true},      // bright white only as bold grey
      {0x70, 256, 0, 7, false},   // black on grey
      {0x4E, 16, 11, 1, false},   // yellow on red
      {0x4E, 8, 3, 1, true},      // brown made bright
      {0x36, 256, 3, 6, false},   // brown on cyan
      {0xF8, 256, 8, 15, false},  // dark grey on white
  };
  for (const auto& c : cases) {
    const CursesLook look = LookOf(c.attribute, c.colors);
    EXPECT_EQ(look.foreground, c.foreground) << int(c.attribute) << " " << c.colors;
    EXPECT_EQ(look.background, c.background) << int(c.attribute) << " " << c.colors;
    EXPECT_EQ(look.bold, c.bold) << int(c.attribute) << " " << c.colors;
  }
}

TEST(ColorMap, OnePairPerColourCombination) {
  for (int colors : {8, 256}) {
    std::map<short, std::pair<short, short>> colorsOfPair;
    for (int attribute = 0; attribute < 256; ++attribute) {
      const CursesLook look = LookOf(attribute, colors);
      EXPECT_GE(look.pair, 1);
      EXPECT_LE(look.pair, PairsNeeded(colors));
      auto [it, fresh] =
          colorsOfPair.emplace(look.pair, std::pair(look.foreground, look.background));
      // emplace keeps an existing entry, so this compares with the colours first seen for the
      // pair. Bold is left out because a pair holds only two colours.
      EXPECT_EQ(it->second, std::pair(look.foreground, look.background))
          << "pair " << look.pair << " shared by different colours, attribute " << attribute;
    }
    // With the range check above, this means that each number from 1 to PairsNeeded is used.
    EXPECT_EQ(static_cast<int>(colorsOfPair.size()), PairsNeeded(colors));
  }
}

}  // namespace
}  // namespace varnel
