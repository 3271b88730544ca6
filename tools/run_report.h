// The one-line outcome of an assembly run, as the batch assembler prints it.
#pragma once

#include <cstdint>
#include <string>

#include "asm/state.h"

struct FilePosition {
  std::int64_t Line = 1;    // from 1
  std::int64_t Column = 1;  // from 1, in bytes (code page 437 characters)
};

// Line and column of a byte offset in a file; an offset past its end counts up to the end, and
// a file that cannot be read gives 1:1.
FilePosition PositionInFile(const std::string& fileName, std::int64_t offset);

// "Kein Fehler", or NAME:LINE:COLUMN: message and ErrorDetail at ErrorStart in CurrentFileName.
// Message and detail are converted from code page 437 to UTF-8; the name is the host's own.
std::string RunReport(const AsmState& s);
