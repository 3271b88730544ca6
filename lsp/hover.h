// What the hover shows, in German: operations, conditions, flags, directives and operand forms
// from the assembler's tables; labels, constants and macros from the index and the last run.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "lsp/analysis.h"

namespace varnel::lsp {

struct HoverText {
  std::size_t start = 0, end = 0;  // the bytes it is about
  std::string text;                // UTF-8
};

// The hover at an offset of a file of the run, or nothing.
std::optional<HoverText> HoverAt(Analysis& analysis, MainRun& run, Workspace& workspace,
                                 const std::string& path, std::size_t offset);

// "Definiert in NAME, Zeile N" for an occurrence.
std::string DefinedWhere(const Occurrence& occurrence, const SourceIndex& index,
                         Workspace& workspace);

}  // namespace varnel::lsp
