#include "ui/core/palette.h"

namespace varnel {

Palette ApplicationPalette() {
  static constexpr char entries[] =
      // desktop, menus and status line
      "\x71\x70\x78\x74\x20\x28\x24"
      // blue window
      "\x17\x1F\x1A\x31\x31\x1E\x71\x1F"
      // cyan window
      "\x37\x3F\x3A\x13\x13\x3E\x21\x3F"
      // gray window
      "\x70\x7F\x7A\x13\x13\x70\x7F\x7E"
      // dialog: frame, scroll bar, static text, label, button
      "\x70\x7F\x7A\x13\x13\x70\x70\x7F\x7E\x20\x2B\x2F\x78\x2E\x70"
      // cluster, input line, history
      "\x30\x3F\x3E\x1F\x2F\x1A\x20\x72\x31\x31"
      // list, information pane, disabled cluster, reserved
      "\x30\x2F\x3E\x31\x13\x38\x00"
      // blue window source text: comment, string, number, label, local label, instruction,
      // directive, condition, macro parameter; light colours on the window's blue, the text
      // itself yellow as before, so that the look stays that of a plain editor
      "\x17\x1B\x1B\x1F\x1F\x1F\x1A\x1B\x1D";
  return Palette(entries, sizeof entries - 1);
}

}  // namespace varnel
