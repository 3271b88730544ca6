#include <gtest/gtest.h>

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
    const ColorLook look = LookOf(c.attribute, c.colors);
    EXPECT_EQ(look.foreground, c.foreground) << int(c.attribute) << " " << c.colors;
    EXPECT_EQ(look.background, c.background) << int(c.attribute) << " " << c.colors;
    EXPECT_EQ(look.bold, c.bold) << int(c.attribute) << " " << c.colors;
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
