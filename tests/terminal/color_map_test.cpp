#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "ui/terminal/color_map.h"

namespace varnel::test {
namespace {

TEST(ColorMap, PcColoursAsAnsiColours) {
  struct Case {
    std::uint8_t attribute;
    int colors;
    short foreground, background;
    bool bold;
  };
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

// Every combination fits the pairs the terminal has (64 on 8 colours, 256 on 16), grey on black
// being pair 0, which ncurses holds as grey on black.
TEST(ColorMap, OnePairPerColourCombination) {
  for (int colors : {8, 16, 256}) {
    std::map<short, std::pair<short, short>> colorsOfPair = {{0, {7, 0}}};
    for (int attribute = 0; attribute < 256; ++attribute) {
      const CursesLook look = LookOf(attribute, colors);
      EXPECT_GE(look.pair, 0);
      EXPECT_LE(look.pair, PairsNeeded(colors));
      EXPECT_LT(look.pair, colors == 8 ? 64 : 256);
      auto [it, fresh] =
          colorsOfPair.emplace(look.pair, std::pair(look.foreground, look.background));
      EXPECT_EQ(it->second, std::pair(look.foreground, look.background))
          << "pair " << look.pair << " shared by different colours, attribute " << attribute;
    }
    EXPECT_EQ(static_cast<int>(colorsOfPair.size()), PairsNeeded(colors) + 1);
  }
}

// Without colours only reverse video and bold are left: what the user must tell apart in
// colour stays apart (the text and its selection, a menu item and the highlighted one, a
// button and the focused one), and a shadow's dark grey does not light up.
TEST(ColorMap, WithoutColoursTheHighlightsStayVisible) {
  struct Case {
    std::uint8_t attribute;
    bool reverse, bold;
  };
  const Case cases[] = {
      {0x1E, false, true},   // editor text: yellow on blue
      {0x71, true, false},   // selected text: blue on grey
      {0x70, true, false},   // menu item, dialog: black on grey
      {0x20, false, false},  // highlighted menu item, button: black on green
      {0x2F, false, true},   // focused button: white on green
      {0x7F, true, true},    // dialog frame: white on grey
      {0x78, true, false},   // disabled item: dark grey on grey
      {0x08, false, false},  // shadow: dark grey on black
      {0x07, false, false},  // grey on black
  };
  for (const auto& c : cases) {
    const MonoLook look = MonoLookOf(c.attribute);
    EXPECT_EQ(look.reverse, c.reverse) << int(c.attribute);
    EXPECT_EQ(look.bold, c.bold) << int(c.attribute);
  }
}

}  // namespace
}  // namespace varnel::test
