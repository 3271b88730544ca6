// What an editor asks to show a language's tokens in colour: the class of each character of
// one line. A line's colours depend on that line alone, so a redraw colours only what it shows.
#pragma once

#include <span>
#include <string_view>

#include "ui/core/palette.h"

namespace varnel {

class LineColourer {
 public:
  virtual ~LineColourer() = default;
  // colours has one entry for each character of line (without its line break), all Plain on
  // entry.
  virtual void colourLine(std::string_view line, std::span<SyntaxColor> colours) const = 0;
};

}  // namespace varnel
