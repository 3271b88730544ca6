#include "ui/terminal/color_map.h"

#include <array>

namespace varnel {
namespace {

// PC order black, blue, green, cyan, red, magenta, brown, grey as ANSI numbers.
constexpr std::array<int, 8> AnsiOfPc = {0, 4, 2, 6, 1, 5, 3, 7};

bool HasBright(int colors) {
  return colors >= 16;
}

}  // namespace

int TerminalColor(int pcColor, int colors) {
  const int ansi = AnsiOfPc[pcColor & 7];
  return (pcColor & 8) && HasBright(colors) ? ansi + 8 : ansi;
}

ColorLook LookOf(std::uint8_t attribute, int colors) {
  const int foreground = attribute & 0x0F;
  const int background = attribute >> 4;
  ColorLook look;
  look.foreground = static_cast<short>(TerminalColor(foreground, colors));
  look.background = static_cast<short>(TerminalColor(background, colors));
  look.bold = !HasBright(colors) && foreground >= 8;
  return look;
}

// Reverse video for the light backgrounds (grey, white: menus, dialogs, the selection),
// the normal look for the dark and coloured ones (the text, highlighted items and buttons);
// bold for the bright foregrounds, not for dark grey, which stays dim.
MonoLook MonoLookOf(std::uint8_t attribute) {
  const int foreground = attribute & 0x0F;
  const int background = attribute >> 4;
  return {(background & 7) == 7, foreground > 8};
}

}  // namespace varnel
