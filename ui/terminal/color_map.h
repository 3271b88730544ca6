// PC text attributes (foreground in the low nibble, background in the high one,
// in the PC's colour order) as ncurses colour pairs.
#pragma once

#include <cstdint>

namespace varnel {

// The ncurses colour number of a PC colour 0-15 on a terminal with `colors` colours:
// bright colours 8-15 exist only on terminals with 16 or more.
int CursesColor(int pcColor, int colors);

struct CursesLook {
  short pair = 0;
  short foreground = 0;
  short background = 0;
  bool bold = false;  // stands in for a bright foreground on an 8-colour terminal
};

// The colour pair for an attribute: one pair per foreground/background combination, grey on
// black the pair 0 (ncurses' own grey on black while the terminal's default colours are not
// asked for), the others numbered 1 to PairsNeeded.
CursesLook LookOf(std::uint8_t attribute, int colors);

// Pairs LookOf needs for every attribute.
int PairsNeeded(int colors);

// How an attribute shows on a terminal without colours, so that a selection or a
// highlighted item still stands out from what surrounds it.
struct MonoLook {
  bool reverse = false;
  bool bold = false;
};
MonoLook MonoLookOf(std::uint8_t attribute);

}  // namespace varnel
