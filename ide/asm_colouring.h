// Source colours for assembler files: comments, strings, numbers, labels, local labels,
// instructions, directives, conditions and flags, macro parameters. A line is taken apart into
// fields as the assembler does it, so the colours show what the assembler will read.
#pragma once

#include <string>

#include "ui/editor/line_colourer.h"

namespace varnel {

class AsmColourer : public LineColourer {
 public:
  void colourLine(std::string_view line, std::span<SyntaxColor> colours) const override;
};

// The colourer for a file of that name: the assembler's for ".ASM" (in any case), none (null)
// for other names and for an untitled window (empty name).
const LineColourer* ColourerForFile(const std::string& fileName);

}  // namespace varnel
