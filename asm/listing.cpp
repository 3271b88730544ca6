#include "asm/listing.h"

#include <array>
#include <optional>

#include "asm/hex_digits.h"
#include "asm/listed_lines.h"
#include "asm/listing_thread.h"
#include "asm/lists.h"
#include "asm/memory.h"
#include "asm/outputs.h"
#include "asm/text.h"

namespace varnel::assembler {

namespace {

constexpr std::string_view BlankCell = "     ";
constexpr std::string_view ContinuationPrefix = "    :";
constexpr std::string_view Placeholder = "XXXX ";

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

// The listing's bytes: on the listing's thread where it runs, else into the stream.
void ListText(AsmState& s, std::string_view listed) {
  if (s.ListThread) {
    s.ListThread->listText(listed);
  } else {
    s.ListStream.write(listed);
  }
}

// The offset to note for a cell of the listing line written next (ListingThread's mark while
// the thread runs).
std::int64_t NextLineOffset(AsmState& s) {
  return s.ListThread ? s.ListThread->nextLineOffset() : s.ListStream.position();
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
    const std::int64_t offset = NextLineOffset(s);
    for (std::size_t j = 0; j < CellsPerLine; ++j) {
      const std::size_t at = CellWidth * (j + 1);
      PutCell(s, cells.data() + at, CellsPerLine * i + j, offset + static_cast<std::int64_t>(at));
    }
    cells[CellsLineWidth - 1] = '|';
    const std::string_view text = i == 0 ? std::string_view(s.CurrentLine) : "\r\n";
    const std::size_t length = text.copy(cells.data() + CellsLineWidth, MaxText - CellsLineWidth);
    ListText(s, {cells.data(), CellsLineWidth + length});
  }
}

}  // namespace

void ListLinesWithoutWords(AsmState& s, std::string_view bytes,
                           std::span<const std::uint8_t> lengths) {
  if (s.ListThread) {
    s.ListThread->listLinesWithoutWords(s.LocationCounter, bytes, lengths);
  } else {
    WriteLinesWithoutWords(s.ListStream, s.LocationCounter, bytes, lengths);
  }
}

void ListCurrentLine(AsmState& s) {
  if (s.ListLevel < 0 || !IsListed(s.CurrentLine)) return;
  if (s.LineWordCount == 0) {
    const auto length = static_cast<std::uint8_t>(s.CurrentLine.size());  // at most MaxText
    ListLinesWithoutWords(s, s.CurrentLine, {&length, 1});
  } else {
    ListLineWithWords(s);
  }
}

void ListBehindWhereRoom(AsmState& s) {
  if (s.FileSize >= varnel::BufferedFile::ThreadWorthFrom) {
    std::optional<varnel::BudgetCharge> charge = ChargeToSpare(ListingThread::PlanBytes);
    if (charge)
      s.ListThread = ListingThread::start(s.ListStream, s.ListedCells, std::move(*charge));
    if (s.ListThread) return;
  }
  WriteBehindWhereRoom(s.ListStream, s.FileSize);  // a listing is larger than its source
}

void ListInPlace(AsmState& s) {
  s.ListThread.reset();
}

}  // namespace varnel::assembler
