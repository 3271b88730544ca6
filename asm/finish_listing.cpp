#include "asm/finish_listing.h"

#include <optional>
#include <string>
#include <vector>

#include "asm/code_image.h"
#include "asm/hex_digits.h"
#include "asm/lists.h"
#include "asm/memory.h"
#include "asm/outputs.h"
#include "asm/symbol_table.h"

namespace varnel::assembler {

namespace {

constexpr std::int64_t ProgressAddressRhythm = 200;
constexpr std::size_t PatchWidth = 5;  // a cell: four digits and the relocation mark

// The cell text of a fixed-up word in the finished listing.
std::string FinalCell(AsmState& s, const FixupRecord& fixup, std::uint16_t address) {
  const std::uint16_t value = FitsCodeImage(s, address, 1) ? s.CodeImage[CodeIndex(s, address)] : 0;
  std::string cell(PatchWidth, ' ');
  PutHex(cell.data(), value);
  if (fixup.Relocatable && s.Origin == 0) cell.back() = '_';
  return cell;
}

void ShowPatchProgress(AsmState& s, ProgressSink& progress, std::int64_t address,
                       std::int64_t top) {
  if (top <= s.Origin) return;
  progress.mainProgress(ProgressPhase::Listing, Percent(address - s.Origin, top - s.Origin));
}

// Calls `patch` with the offset and final text of every listed cell of a word that was computed
// again, in listing order. The cells were noted while the lines were written, so no line of the
// listing is read back or matched.
template <typename Patch>
void ForEachListedCell(AsmState& s, ProgressSink& progress, Patch patch) {
  const std::int64_t top = s.FixupList.head()->Target;
  std::int64_t shownStep = 0;
  for (const ListedCell& cell : s.ListedCells) {
    const FixupRecord* fixup = FindFixup(s, cell.Address);
    if (!fixup) continue;
    if (!patch(cell.Offset, FinalCell(s, *fixup, cell.Address))) break;
    const std::int64_t step = (cell.Address - s.Origin) / ProgressAddressRhythm;
    if (step > shownStep) {
      shownStep = step;
      ShowPatchProgress(s, progress, cell.Address, top);
    }
  }
}

// The cells patched through the stream's buffer, which loads the listing from each cell on, so
// that the next cells are patched in it.
void PatchListedCellsInPlace(AsmState& s, ProgressSink& progress) {
  varnel::BufferedFile& stream = s.ListStream;
  ForEachListedCell(s, progress, [&stream](std::int64_t offset, const std::string& text) {
    if (!stream.seek(offset)) return false;
    stream.peek();
    stream.write(text);
    return true;
  });
}

// Writes the final value over every listed cell of a word that was computed again: on the
// stream's writing thread while the symbol table is made, where the patches find room, else in
// place. The charge for the patches is kept until the stream is closed.
std::optional<varnel::BudgetCharge> PatchListedCells(AsmState& s, ProgressSink& progress) {
  std::optional<varnel::BudgetCharge> charge;
  if (s.ListStream.writesBehind()) {
    charge = ChargeForNow(s.ListedCells.size() * sizeof(varnel::FilePatch));
  }
  if (!charge) {
    PatchListedCellsInPlace(s, progress);
    return charge;
  }
  std::vector<varnel::FilePatch> patches;
  patches.reserve(s.ListedCells.size());
  ForEachListedCell(s, progress, [&patches](std::int64_t offset, const std::string& text) {
    varnel::FilePatch& patch = patches.emplace_back();
    patch.offset = offset;
    patch.size = static_cast<std::uint8_t>(text.copy(patch.bytes.data(), patch.bytes.size()));
    return true;
  });
  s.ListStream.patchBehind(std::move(patches));
  return charge;
}

}  // namespace

void FinishListing(AsmState& s, ProgressSink& progress, SymbolSort& sort) {
  if (!s.ListStream.attach(s.ListOutput.descriptor())) return;
  WriteBehindWhereRoom(s.ListStream, s.ListStream.size());
  std::optional<varnel::BudgetCharge> patchCharge;
  if (!s.FixupList.empty()) patchCharge = PatchListedCells(s, progress);
  progress.mainProgress(ProgressPhase::Listing, 100);
  s.ListStream.clearError();
  s.ListStream.seekToEnd();
  WriteSymbolTable(s, sort);
  CloseOutput(s, s.ListStream, s.ListOutput, s.ListFileName);
}

}  // namespace varnel::assembler
