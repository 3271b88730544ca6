#include "asm/symbol_table.h"

#include <array>
#include <cstring>
#include <optional>
#include <string>

#include "asm/errors.h"
#include "asm/hex_digits.h"
#include "asm/lists.h"
#include "asm/memory.h"
#include "asm/symbol_sort.h"
#include "asm/text.h"

namespace varnel::assembler {

namespace {

// An entry of the symbol table: NAME (padded to 32) "=" VALUE and two blanks; a line holds two.
constexpr std::size_t SymbolWidth = MaxName + 7;
constexpr std::size_t SymbolLineWidth = 2 * SymbolWidth + 2;
constexpr std::size_t KeyBytes = sizeof(SortedLabel::Key);

// The name's first bytes as they stand in the table, from the entry's key: blanks where a
// shorter name leaves zeros in it.
std::uint64_t NameHead(const SortedLabel& entry) {
  constexpr std::uint64_t blanks = 0x2020202020202020;
  if (entry.NameLength >= KeyBytes) return entry.Key;
  return entry.Key | blanks >> (8 * entry.NameLength);
}

void PutSymbol(char* out, const MergedLabels& labels, const SortedLabel& entry) {
  std::memset(out, ' ', SymbolWidth);
  const std::uint64_t head = NameHead(entry);
  for (std::size_t i = 0; i < KeyBytes; ++i) out[i] = static_cast<char>(head >> (56 - 8 * i));
  if (entry.NameLength > KeyBytes) {  // the rest of a long name only from its record
    labels.recordOf(entry).Name().substr(KeyBytes).copy(out + KeyBytes, MaxName - KeyBytes);
  }
  out[MaxName] = '=';
  PutHex(out + MaxName + 1, labels.value(entry));
}

// Two entries a line, put straight into the stream's buffer where it has room for the line.
void WriteSortedLabels(AsmState& s, MergedLabels labels) {
  varnel::BufferedFile& stream = s.ListStream;
  while (const SortedLabel* entry = labels.next()) {
    const SortedLabel* const second = labels.next();
    const std::size_t length = second ? SymbolLineWidth : SymbolWidth;
    std::array<char, SymbolLineWidth> copy;
    char* const room = stream.room(length);
    char* const out = room ? room : copy.data();
    PutSymbol(out, labels, *entry);
    if (second) {
      PutSymbol(out + SymbolWidth, labels, *second);
      std::memcpy(out + 2 * SymbolWidth, "\r\n", 2);
    }
    if (room) {
      stream.wrote(length);
    } else {
      stream.write({copy.data(), length});
    }
  }
}

}  // namespace

// The labels come from the sort begun beside the run where it was begun; else they are sorted
// here, their memory charged while the table is written.
void WriteSymbolTable(AsmState& s, SymbolSort& sort) {
  varnel::BufferedFile& stream = s.ListStream;
  stream.write("\r\n" + std::string(78, '-') + "\r\n\r\n");
  if (const std::optional<MergedLabels> sorted = sort.take()) {
    WriteSortedLabels(s, *sorted);
    return;
  }
  const std::size_t sortBytes = SortLabelsBytes(s.LabelList.count());
  const std::optional<varnel::BudgetCharge> sortCharge = ChargeForNow(s, sortBytes);
  if (!sortCharge) {
    SetError(s, ErrOverflow);
    return;
  }
  const SortedLabels sorted = SortLabels(s, IsSymbolTableEntry);
  const SortedLabels none(s.LabelList);
  WriteSortedLabels(s, MergedLabels(sorted, none));
}

}  // namespace varnel::assembler
