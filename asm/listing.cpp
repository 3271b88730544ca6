#include "asm/listing.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "asm/hex_digits.h"
#include "asm/lists.h"
#include "asm/text.h"

namespace varnel::assembler {

namespace {

constexpr std::size_t CellsPerLine = 4;
constexpr std::string_view BlankCell = "     ";
constexpr std::string_view ContinuationPrefix = "    :";
constexpr std::string_view Placeholder = "XXXX ";
constexpr std::size_t CellWidth = 5;
// Address (or continuation prefix), the cells and "|".
constexpr std::size_t CellsLineWidth = CellWidth * (CellsPerLine + 1) + 1;

// Puts the cell of a word at out; notes where the cell of a word with a fixup lies in the file.
void PutCell(AsmState& s, char* out, std::size_t word, std::int64_t cellOffset) {
  if (word >= s.LineWordCount) {
    BlankCell.copy(out, CellWidth);
    return;
  }
  const auto address = static_cast<std::uint16_t>(s.LocationCounter + word);
  const std::uint16_t value = s.LineWords[word];
  const bool fixedUp = FindFixup(s, address) != nullptr;
  if (fixedUp && s.ListLevel >= 0) s.ListedCells.push_back({cellOffset, address});
  if (value == 0 && fixedUp) {
    Placeholder.copy(out, CellWidth);
    return;
  }
  PutHex(out, value);
  out[4] = ' ';
}

// The address and blank cells of a line without words.
constexpr std::array<char, CellsLineWidth> BlankCellsLine = [] {
  std::array<char, CellsLineWidth> line{};
  line.fill(' ');
  line[4] = ':';
  line[CellsLineWidth - 1] = '|';
  return line;
}();

// The address and the blank cells of a line without words at out.
void PutBlankCells(char* out, std::uint16_t address) {
  std::memcpy(out, BlankCellsLine.data(), CellsLineWidth);
  PutHex(out, address);
}

// The listing line of a line without words, as long as the listing's line may be.
std::size_t ListedLength(std::string_view line) {
  return CellsLineWidth + std::min(line.size(), MaxText - CellsLineWidth);
}

// A line without words where the buffer has no room for it in place: through a copy. Kept out
// of line, so that the common line takes no part of its cost.
[[gnu::noinline]] void ListLineWithoutWordsThroughCopy(AsmState& s, std::string_view line) {
  std::array<char, MaxText> listed;
  PutBlankCells(listed.data(), s.LocationCounter);
  const std::size_t length = ListedLength(line);
  line.copy(listed.data() + CellsLineWidth, length - CellsLineWidth);
  s.ListStream.write({listed.data(), length});
}

// Address and cells, then the line's text cut at 255 characters: one write a listing line. Kept
// out of line, so that the common line without words takes no part of its cost.
[[gnu::noinline]] void ListLineWithWords(AsmState& s) {
  const std::size_t lines = (s.LineWordCount - 1) / CellsPerLine + 1;
  std::array<char, MaxText> cells;
  for (std::size_t i = 0; i < lines; ++i) {
    if (i == 0) {
      PutHex(cells.data(), s.LocationCounter);
      cells[4] = ':';
    } else {
      ContinuationPrefix.copy(cells.data(), CellWidth);
    }
    const std::int64_t offset = s.ListStream.position();
    for (std::size_t j = 0; j < CellsPerLine; ++j) {
      const std::size_t at = CellWidth * (j + 1);
      PutCell(s, cells.data() + at, CellsPerLine * i + j, offset + static_cast<std::int64_t>(at));
    }
    cells[CellsLineWidth - 1] = '|';
    const std::string_view text = i == 0 ? std::string_view(s.CurrentLine) : "\r\n";
    const std::size_t length = text.copy(cells.data() + CellsLineWidth, MaxText - CellsLineWidth);
    s.ListStream.write({cells.data(), CellsLineWidth + length});
  }
}

// The common line without words (most are comments), in place in the stream's buffer. The
// line is copied whole, in one copy of a length the compiler does not bound (for which the
// library's copy is fastest), and the listing keeps what fits its line.
void ListLineWithoutWords(AsmState& s, std::string_view line) {
  char* const out = s.ListStream.room(CellsLineWidth + line.size());
  if (!out) return ListLineWithoutWordsThroughCopy(s, line);
  PutBlankCells(out, s.LocationCounter);
  std::memcpy(out + CellsLineWidth, line.data(), line.size());
  s.ListStream.wrote(ListedLength(line));
}

// Blank lines are left out of the listing.
bool IsListed(std::string_view line) {
  return !line.empty() && line != "\r\n";
}

// Lines without words where the buffer has no room for them all in place.
[[gnu::noinline]] void ListLinesOneByOne(AsmState& s, std::string_view bytes,
                                         std::span<const std::uint8_t> lengths) {
  for (const std::uint8_t length : lengths) {
    if (IsListed(bytes.substr(0, length))) ListLineWithoutWords(s, bytes.substr(0, length));
    bytes.remove_prefix(length);
  }
}

}  // namespace

void ListLinesWithoutWords(AsmState& s, std::string_view bytes,
                           std::span<const std::uint8_t> lengths) {
  // All the lines in place at once, each copied whole: the bytes and a cells line for each.
  char* const begin = s.ListStream.room(bytes.size() + CellsLineWidth * lengths.size());
  if (!begin) return ListLinesOneByOne(s, bytes, lengths);
  std::array<char, CellsLineWidth> cells;
  PutBlankCells(cells.data(), s.LocationCounter);
  char* out = begin;
  const char* line = bytes.data();
  for (const std::uint8_t length : lengths) {
    const char* const text = line;
    line += length;
    if (length <= 2 && !IsListed({text, length})) continue;
    std::memcpy(out, cells.data(), CellsLineWidth);
    std::memcpy(out + CellsLineWidth, text, length);
    out += ListedLength({text, length});
  }
  s.ListStream.wrote(static_cast<std::size_t>(out - begin));
}

void ListCurrentLine(AsmState& s) {
  if (s.ListLevel < 0 || !IsListed(s.CurrentLine)) return;
  if (s.LineWordCount == 0) {
    ListLineWithoutWords(s, s.CurrentLine);
  } else {
    ListLineWithWords(s);
  }
}

}  // namespace varnel::assembler
