// The listing's lines: address and words beside each source line; its end is FinishListing's.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "asm/state.h"

namespace varnel::assembler {

// Writes the listing lines of the current line (before its words are stored), unless it is
// blank or emptied to keep it unlisted.
void ListCurrentLine(AsmState& s);
// Writes the listing lines of lines without words, one after another in `bytes`, lengths[i]
// long; blank ones are not listed.
void ListLinesWithoutWords(AsmState& s, std::string_view bytes,
                           std::span<const std::uint8_t> lengths);

}  // namespace varnel::assembler
