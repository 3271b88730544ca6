// PC text attributes (foreground in the low nibble, background in the high one,
// in the PC's colour order) as the terminal's colours.
#pragma once

#include <cstdint>

namespace varnel {

// The terminal's colour number (ANSI order) of a PC colour 0-15 on a terminal with `colors`
// colours: bright colours 8-15 exist only on terminals with 16 or more.
int TerminalColor(int pcColor, int colors);

struct ColorLook {
  short foreground = 0;
  short background = 0;
  bool bold = false;  // stands in for a bright foreground on an 8-colour terminal
};

// The colours an attribute is written in: always both named, never the terminal's own (a light
// terminal would show white shadows).
ColorLook LookOf(std::uint8_t attribute, int colors);

// How an attribute shows on a terminal without colours, so that a selection or a
// highlighted item still stands out from what surrounds it.
struct MonoLook {
  bool reverse = false;
  bool bold = false;
};
MonoLook MonoLookOf(std::uint8_t attribute);

}  // namespace varnel
