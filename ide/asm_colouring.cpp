/*
 * Paints editor lines from the assembler's own tokens and picks the painter by file name.
 * ForEachToken hands colourLine the tokens of a line, ColourOf maps a token's class to a colour,
 * and the token's cells are filled in place.
 */
#include "ide/asm_colouring.h"

#include <algorithm>

#include "asm/line_tokens.h"
#include "ide/asm_file_names.h"

namespace varnel {
namespace {

using assembler::TokenClass;

// The colour of a token; Plain for those shown as ordinary text.
SyntaxColor ColourOf(TokenClass tokenClass) {
  switch (tokenClass) {
    case TokenClass::Comment:
      return SyntaxColor::Comment;
    case TokenClass::String:
      return SyntaxColor::String;
    case TokenClass::Number:
      return SyntaxColor::Number;
    case TokenClass::Label:
      return SyntaxColor::Label;
    case TokenClass::LocalLabel:
    case TokenClass::LocalName:
      return SyntaxColor::LocalLabel;
    case TokenClass::Operation:
      return SyntaxColor::Keyword;
    case TokenClass::Directive:
      return SyntaxColor::Directive;
    case TokenClass::Condition:
    case TokenClass::Flag:
      return SyntaxColor::Condition;
    case TokenClass::Parameter:
      return SyntaxColor::Parameter;
    default:
      return SyntaxColor::Plain;
  }
}

}  // namespace

void AsmColourer::colourLine(std::string_view line, std::span<SyntaxColor> colours) const {
  assembler::ForEachToken(line, [&](const assembler::LineToken& token) {
    const SyntaxColor colour = ColourOf(token.Class);
    // Cells of plain tokens are not written and keep what the caller put there.
    if (colour == SyntaxColor::Plain) return;
    // End is exclusive: Start 2 and End 5 paint cells 2 to 4. The span must reach the End of every
    // painted token.
    std::fill(colours.begin() + static_cast<std::ptrdiff_t>(token.Start),
              colours.begin() + static_cast<std::ptrdiff_t>(token.End), colour);
  });
}

const LineColourer* ColourerForFile(const std::string& fileName) {
  // One shared instance without state of its own; callers must not delete it.
  static const AsmColourer colourer;
  return IsAsmSourceName(fileName) ? &colourer : nullptr;
}

}  // namespace varnel
