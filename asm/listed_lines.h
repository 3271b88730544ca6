// Lines without words as the listing shows them: the address, blank cells and "|", then the
// line's text cut where the listing's line ends; blank lines are left out. The same bytes
// whether the line loop writes them or the listing's thread (listing_thread.h) does.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/buffered_file.h"

namespace varnel::assembler {

constexpr std::size_t CellsPerLine = 4;
constexpr std::size_t CellWidth = 5;
// Address (or continuation prefix), the cells and "|".
constexpr std::size_t CellsLineWidth = CellWidth * (CellsPerLine + 1) + 1;

// Blank lines are left out of the listing.
inline bool IsListed(std::string_view line) {
  return !line.empty() && line != "\r\n";
}

// Writes the listing lines of lines without words, one after another in `bytes`, lengths[i]
// long, all at the same address, into the stream.
void WriteLinesWithoutWords(varnel::BufferedFile& stream, std::uint16_t address,
                            std::string_view bytes, std::span<const std::uint8_t> lengths);

}  // namespace varnel::assembler
