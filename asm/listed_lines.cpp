#include "asm/listed_lines.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "asm/hex_digits.h"
#include "asm/text.h"

namespace varnel::assembler {

namespace {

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
std::size_t ListedLength(std::size_t length) {
  return CellsLineWidth + std::min(length, MaxText - CellsLineWidth);
}

// A line without words where the buffer has no room for it in place: through a copy. Kept out
// of line, so that the common line takes no part of its cost.
[[gnu::noinline]] void ListLineThroughCopy(varnel::BufferedFile& stream, std::uint16_t address,
                                           std::string_view line) {
  std::array<char, MaxText> listed;
  PutBlankCells(listed.data(), address);
  const std::size_t length = ListedLength(line.size());
  line.copy(listed.data() + CellsLineWidth, length - CellsLineWidth);
  stream.write({listed.data(), length});
}

// The line in place in the stream's buffer. The line is copied whole, in one copy of a length
// the compiler does not bound (for which the library's copy is fastest), and the listing keeps
// what fits its line.
void ListLine(varnel::BufferedFile& stream, std::uint16_t address, std::string_view line) {
  char* const out = stream.room(CellsLineWidth + line.size());
  if (!out) return ListLineThroughCopy(stream, address, line);
  PutBlankCells(out, address);
  std::memcpy(out + CellsLineWidth, line.data(), line.size());
  stream.wrote(ListedLength(line.size()));
}

// Calls take(text, length) for each listed line of those one after another in `bytes`.
template <typename Take>
void ForEachListedLine(std::string_view bytes, std::span<const std::uint8_t> lengths, Take take) {
  const char* line = bytes.data();
  for (const std::uint8_t length : lengths) {
    const char* const text = line;
    line += length;
    if (length <= 2 && !IsListed({text, length})) continue;
    take(text, length);
  }
}

// Lines where the buffer has no room for them all in place.
[[gnu::noinline]] void ListLinesOneByOne(varnel::BufferedFile& stream, std::uint16_t address,
                                         std::string_view bytes,
                                         std::span<const std::uint8_t> lengths) {
  ForEachListedLine(bytes, lengths, [&](const char* text, std::size_t length) {
    ListLine(stream, address, {text, length});
  });
}

}  // namespace

void WriteLinesWithoutWords(varnel::BufferedFile& stream, std::uint16_t address,
                            std::string_view bytes, std::span<const std::uint8_t> lengths) {
  // All the lines in place at once, each copied whole: the bytes and a cells line for each.
  char* const begin = stream.room(bytes.size() + CellsLineWidth * lengths.size());
  if (!begin) return ListLinesOneByOne(stream, address, bytes, lengths);
  std::array<char, CellsLineWidth> cells;
  PutBlankCells(cells.data(), address);
  char* out = begin;
  ForEachListedLine(bytes, lengths, [&](const char* text, std::size_t length) {
    std::memcpy(out, cells.data(), CellsLineWidth);
    std::memcpy(out + CellsLineWidth, text, length);
    out += ListedLength(length);
  });
  stream.wrote(static_cast<std::size_t>(out - begin));
}

}  // namespace varnel::assembler
