#include "asm/assemble.h"

#include <algorithm>
#include <new>
#include <optional>

#include "asm/code_image.h"
#include "asm/directives.h"
#include "asm/encode.h"
#include "asm/errors.h"
#include "asm/finish_listing.h"
#include "asm/fixups.h"
#include "asm/listing.h"
#include "asm/lists.h"
#include "asm/macros.h"
#include "asm/memory.h"
#include "asm/object_file.h"
#include "asm/outcome.h"
#include "asm/outputs.h"
#include "asm/source.h"
#include "asm/state.h"
#include "asm/symbol_sort.h"
#include "asm/text.h"
#include "platform/heap_budget.h"

namespace varnel::assembler {

namespace {

constexpr std::uint64_t ProgressLineRhythm = 50;
// Lines between two looks at the keyboard: a virtual call per line would cost more than many
// a line, and the run still stops within microseconds.
constexpr int KeyPollRhythm = 64;

void ListLine(AsmState& s) {
  if (s.OutputsWanted) ListCurrentLine(s);
}

// Lines without fields (and so without words), wherever they lie.
void ListLinesWithoutFields(AsmState& s, std::string_view bytes,
                            std::span<const std::uint8_t> lengths) {
  if (s.OutputsWanted && !s.InDataSection && s.ListLevel >= 0) {
    ListLinesWithoutWords(s, bytes, lengths);
  }
}

void AssembleCodeLine(AsmState& s, std::string_view field) {
  if (!field.empty() && !DispatchDirective(s, field) && !CallMacro(s, field)) {
    AssembleInstruction(s, field);
  }
  ListLine(s);
  if (s.LineWordCount > 0 &&
      StoreWords(s, s.LocationCounter, s.LineWords.data(), s.LineWordCount)) {
    s.LocationCounter = static_cast<std::uint16_t>(s.LocationCounter + s.LineWordCount);
  }
}

void AssembleDataLine(AsmState& s, std::string_view field) {
  if (field.empty()) return;
  if (field == CodeSectionName) {
    s.InDataSection = false;
  } else if (field == "BW") {
    BlockWords(s);
  } else {
    SetError(s, ErrUnknownCommand);
  }
}

// The line from its first field on: labels, then the data or code of the section.
void AssembleFields(AsmState& s, std::string_view field) {
  while (DefineLabel(s, field)) field = NextField(s);
  if (s.InDataSection) {
    AssembleDataLine(s, field);
  } else {
    AssembleCodeLine(s, field);
  }
}

void ReportLineProgress(AsmState& s, ProgressSink& progress) {
  progress.currentFile(s.CurrentFileName);
  const int percent = Percent(s.ReadPos, s.FileSize);
  if (s.IncludeReturnPos == 0) {
    progress.mainProgress(ProgressPhase::Lines, percent);
  } else {
    progress.includeProgress(percent);
  }
  progress.freeMemory(varnel::HeapFree() / 1024);  // within the run's limit (LimitMemory)
}

void ReturnToMainFile(AsmState& s, ProgressSink& progress) {
  s.AtEndOfFile = false;
  CloseSource(s);
  s.CurrentFileName = s.MainFileName;
  if (!OpenSource(s, s.MainFileName) || !SeekSource(s, s.IncludeReturnPos)) {
    SetFileError(s, s.MainFileName);
    return;
  }
  s.ReadPos = s.IncludeReturnPos;
  s.IncludeReturnPos = 0;
  s.InDataSection = false;
  progress.currentFile(s.CurrentFileName);
  progress.includeEnded();
}

// Names, streams and the code image of the run; false when the run cannot start.
bool SetUp(AsmState& s, const AsmOptions& options, ProgressSink& progress) {
  CreateLists(s);
  s.MainFileName = ForceExtension(options.FileName, ".ASM");
  s.CurrentFileName = s.MainFileName;
  s.ListFileName = ForceExtension(options.FileName, ".LST");
  s.ObjectFileName = ForceExtension(options.FileName, ".OBJ");
  progress.mainFile(s.MainFileName);
  progress.currentFile(s.CurrentFileName);
  if (!ChargeMemory(s, CodeImageWords * sizeof(std::uint16_t))) {
    SetError(s, ErrOverflow);
    return false;
  }
  s.CodeImage.assign(CodeImageWords, 0);
  if (!OpenSource(s, s.MainFileName)) {
    SetFileError(s, s.MainFileName);
    return false;
  }
  if (!s.OutputsWanted) return true;
  if (!CreateOutput(s, s.ListOutput, s.ListStream, s.ListFileName, s.ObjectFileName)) return false;
  WriteBehindWhereRoom(s.ListStream, s.FileSize);  // a listing is larger than its source
  return true;
}

// Lines to read before the progress is shown or the keyboard looked at again.
std::size_t LinesBeforeRhythm(const AsmState& s, int linesBeforeKeyPoll) {
  return std::min<std::size_t>(ProgressLineRhythm - s.LineCount % ProgressLineRhythm,
                               static_cast<std::size_t>(linesBeforeKeyPoll));
}

void RunLines(AsmState& s, ProgressSink& progress, varnel::KeyPoll& keys) {
  int linesBeforeKeyPoll = 1;  // the first line looks at once
  do {
    s.LineWordCount = 0;
    const LinesRead read =
        ReadLinesUpToFields(s, LinesBeforeRhythm(s, linesBeforeKeyPoll), ListLinesWithoutFields);
    if (read.EndsInField) AssembleFields(s, NextField(s));
    if (s.AtEndOfFile && s.IncludeReturnPos != 0 && s.ErrorCode == ErrNone) {
      ReturnToMainFile(s, progress);
    }
    if (s.LineCount % ProgressLineRhythm == 0 && progress.shown()) ReportLineProgress(s, progress);
    linesBeforeKeyPoll -= static_cast<int>(read.Count);
    if (linesBeforeKeyPoll == 0) {
      linesBeforeKeyPoll = KeyPollRhythm;
      if (keys.pollKey() == varnel::KeyEscape) SetError(s, ErrUserAbort);
    }
  } while (!s.AtEndOfFile && s.ErrorCode == ErrNone);
}

// The sort of the symbol table is there when the listing is wanted.
void WriteOutput(AsmState& s, ProgressSink& progress, SymbolSort* sort) {
  ResolveFixups(s, progress);
  if (!s.OutputsWanted) return;
  if (!sort) return WriteObjectFile(s);
  ListingPatches patches = PatchListing(s, progress);  // written while the object file is
  WriteObjectFile(s);
  FinishListing(s, patches, *sort);
}

// The run up to its outputs, all but putting the listing in place.
void Run(AsmState& s, const AsmOptions& options, ProgressSink& progress, varnel::KeyPoll& keys) {
  if (SetUp(s, options, progress)) RunLines(s, progress, keys);
  progress.mainProgress(ProgressPhase::Lines, 100);
  // The labels are all there: the symbol table's sort runs beside the rest of the run.
  std::optional<SymbolSort> sort;
  if (options.ListingWanted && s.OutputsWanted && s.ErrorCode == ErrNone) sort.emplace(s);
  CloseSource(s);
  CloseOutput(s, s.ListStream, s.ListOutput, s.ListFileName);
  if (sort) sort->walked();  // the fixup pass may add a label
  if (s.ErrorCode == ErrNone) WriteOutput(s, progress, sort ? &*sort : nullptr);
}

}  // namespace

AsmOutcome Assemble(const AsmOptions& options, ProgressSink& progress, varnel::KeyPoll& keys) {
  AsmState s;
  LimitMemory(s, options.MemoryBudget);
  s.Sources = options.Sources;
  s.OutputsWanted = options.OutputsWanted;
  try {
    Run(s, options, progress, keys);
  } catch (const std::bad_alloc&) {
    // The host had less memory than the budget: the run stops as if the budget were used up.
    // An object file begun is incomplete; the listing holds the lines of the run so far.
    SetError(s, ErrOverflow);
    s.ObjectStream.close();
    s.ObjectOutput.abandon();
    CloseOutput(s, s.ListStream, s.ListOutput, s.ListFileName);
  }
  CommitOutput(s, s.ListOutput, s.ListFileName);
  std::vector<AsmSymbol> symbols;
  if (options.SymbolsWanted) symbols = SymbolsOf(s);
  DisposeLists(s);
  s.CodeImage = {};
  AsmOutcome outcome = OutcomeOf(s);
  outcome.Symbols = std::move(symbols);
  return outcome;
}

}  // namespace varnel::assembler
