// The listing's lines: address and words beside each source line; its end is FinishListing's.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "asm/state.h"

namespace varnel::assembler {

// From now on the line loop's listing is made and written on a thread of its own
// (ListingThread) where the source is large and the budget has room to spare for the thread's
// buffers; else it is written into the stream, behind where there is room for that.
void ListBehindWhereRoom(AsmState& s);
// Ends the listing's thread, if any, once what was handed to it is in the stream: the stream
// is the line loop's again, and lines are listed into it from now on.
void ListInPlace(AsmState& s);

// Writes the listing lines of the current line (before its words are stored), unless it is
// blank or emptied to keep it unlisted.
void ListCurrentLine(AsmState& s);
// Writes the listing lines of lines without words, one after another in `bytes`, lengths[i]
// long; blank ones are not listed.
void ListLinesWithoutWords(AsmState& s, std::string_view bytes,
                           std::span<const std::uint8_t> lengths);

}  // namespace varnel::assembler
