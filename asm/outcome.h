// What a run leaves for its caller, taken from its state.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "asm/assemble.h"
#include "asm/state.h"

namespace varnel::assembler {

struct FilePosition {
  std::int64_t Line = 1;    // from 1
  std::int64_t Column = 1;  // from 1, in bytes (code page 437 characters)
};

// Line and column of a byte offset in a file; an offset past its end counts up to the end, and
// a file that cannot be read gives 1:1.
FilePosition PositionInFile(const std::string& fileName, std::int64_t offset);
FilePosition PositionInText(std::string_view text, std::int64_t offset);

// The defined labels and constants, oldest first.
std::vector<AsmSymbol> SymbolsOf(AsmState& s);

AsmOutcome OutcomeOf(const AsmState& s);

}  // namespace varnel::assembler
