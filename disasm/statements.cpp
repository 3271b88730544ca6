/*
 * Walks the code once from its first word, stepping on by each statement's length, so the
 * statements cover every word without gaps or overlap.
 */
#include "disasm/statements.h"

#include "disasm/instruction.h"

namespace varnel::disassembler {

std::vector<Statement> SplitStatements(std::span<const std::uint16_t> code,
                                       const std::vector<bool>& relocated) {
  std::vector<Statement> statements;
  for (std::size_t at = 0; at < code.size();) {
    const std::size_t words = 1 + ValueWordCount(DecodeCodeWord(code[at]));
    // A last word that calls for a value word therefore stands alone.
    const bool instruction = !relocated[at] && at + words <= code.size();
    statements.push_back({at, instruction ? words : 1, instruction});
    at += statements.back().words;
  }
  return statements;
}

}  // namespace varnel::disassembler
