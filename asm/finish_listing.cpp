#include "asm/finish_listing.h"

#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <system_error>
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
// Threads that patch a part of the listing each: making pages of the file writable takes most
// of their time, and two do it in half of it.
constexpr std::size_t PatchThreads = 2;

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

// The patches of the listed cells of words that were computed again, in listing order, cut
// into as many parts of about the same length as there are.
void CollectPatches(AsmState& s, ProgressSink& progress,
                    std::span<std::vector<varnel::FilePatch>> parts) {
  const std::size_t cells = s.ListedCells.size();
  for (std::vector<varnel::FilePatch>& part : parts) part.reserve(cells / parts.size() + 1);
  std::size_t cell = 0;
  ForEachListedCell(s, progress, [&](std::int64_t offset, const std::string& text) {
    varnel::FilePatch& patch = parts[cell++ * parts.size() / cells].emplace_back();
    patch.offset = offset;
    patch.size = static_cast<std::uint8_t>(text.copy(patch.bytes.data(), patch.bytes.size()));
    return true;
  });
}

// A thread of the listing's own for patches, so that they are written beside the object file
// and the symbol table rather than before the table on the stream's thread; nullptr where the
// budget has no room to spare for its buffer (which it needs where it cannot patch through a
// mapping) or no thread can be started.
std::unique_ptr<varnel::FileThread> PatchThread(AsmState& s) {
  constexpr std::size_t bufferSize = varnel::BufferedFile::ThreadBufferSize;
  std::optional<varnel::BudgetCharge> charge = ChargeToSpare(bufferSize);
  if (!charge) return nullptr;
  try {
    return std::make_unique<varnel::FileThread>(s.ListOutput.descriptor(), bufferSize, 1,
                                                std::move(*charge));
  } catch (const std::system_error&) {  // no thread
    return nullptr;
  } catch (const std::bad_alloc&) {  // no buffer
    return nullptr;
  }
}

// Writes the final value over every listed cell of a word that was computed again: on threads
// of their own, a part of the file each, or else on the stream's, where the patches find room;
// else in place. The charge for the patches is kept until the listing is closed.
void PatchListedCells(AsmState& s, ProgressSink& progress, ListingPatches& patches) {
  if (s.ListStream.writesBehind()) {
    patches.Charge = ChargeForNow(s.ListedCells.size() * sizeof(varnel::FilePatch));
  }
  if (!patches.Charge) {
    PatchListedCellsInPlace(s, progress);
    return;
  }
  while (patches.Threads.size() < PatchThreads) {
    std::unique_ptr<varnel::FileThread> thread = PatchThread(s);
    if (!thread) break;
    patches.Threads.push_back(std::move(thread));
  }
  std::vector<std::vector<varnel::FilePatch>> parts(
      std::max<std::size_t>(patches.Threads.size(), 1));
  CollectPatches(s, progress, parts);
  if (patches.Threads.empty()) return s.ListStream.patchBehind(std::move(parts.front()));
  for (std::size_t i = 0; i < parts.size(); ++i) patches.Threads[i]->handOver(std::move(parts[i]));
}

}  // namespace

bool ListingPatches::drain() const {
  bool written = true;
  for (const std::unique_ptr<varnel::FileThread>& thread : Threads)
    written = thread->drain() && written;
  return written;
}

ListingPatches PatchListing(AsmState& s, ProgressSink& progress) {
  ListingPatches patches;
  patches.Attached = s.ListStream.attach(s.ListOutput.descriptor());
  if (!patches.Attached) return patches;
  WriteBehindWhereRoom(s.ListStream, s.ListStream.size());
  if (!s.FixupList.empty()) PatchListedCells(s, progress, patches);
  progress.mainProgress(ProgressPhase::Listing, 100);
  return patches;
}

void FinishListing(AsmState& s, ListingPatches& patches, SymbolSort& sort) {
  if (!patches.Attached) return;
  s.ListStream.clearError();
  s.ListStream.seekToEnd();
  WriteSymbolTable(s, sort);
  const bool patched = patches.drain();
  CloseOutput(s, s.ListStream, s.ListOutput, s.ListFileName);
  if (!patched) AbandonOutput(s, s.ListOutput, s.ListFileName);
}

}  // namespace varnel::assembler
