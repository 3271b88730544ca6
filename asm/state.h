// The record of a run's state, shared by every step of the run and private to it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "asm/line_index.h"
#include "asm/records.h"
#include "asm/text.h"
#include "platform/buffered_file.h"
#include "platform/heap_budget.h"
#include "platform/replacing_file.h"

namespace varnel::assembler {

constexpr std::size_t CodeImageWords = 32767;  // addresses Origin to Origin + 32766
constexpr std::size_t MaxLineWords = 255;

// A listed cell of a word that has a fixup: where FinishListing writes its final value.
struct ListedCell {
  std::int64_t Offset = 0;  // in the listing file
  std::uint16_t Address = 0;
};

struct SourceTexts;

struct AsmState {
  // Filled on SourceStream's thread: declared before it, so that the thread ends first.
  SourceLineIndex SourceLines;
  varnel::BufferedFile SourceStream;        // main file or the one included file
  const SourceTexts* Sources = nullptr;     // texts read in place of their files
  const std::string* SourceText = nullptr;  // the current file's text from Sources, else nullptr
  std::string CurrentFileName;              // after a run: the file in which it stopped
  std::int64_t ReadPos = 0;                 // bytes of the current file consumed by the line reader
  std::int64_t FileSize = 0;
  bool AtEndOfFile = false;  // a line was asked for at ReadPos == FileSize
  std::string MainFileName;
  std::int64_t IncludeReturnPos = 0;  // 0 in the main file; else where to resume in it
  // The included file could not be opened: CurrentFileName names it, the range lies in the
  // main file.
  bool IncludeMissing = false;
  bool OutputsWanted = true;  // false: neither listing nor object file is made
  // Outputs go to temporary files, put in place when complete: the streams write through them.
  varnel::ReplacingFile ListOutput;
  varnel::BufferedFile ListStream;
  std::string ListFileName;
  varnel::ReplacingFile ObjectOutput;
  varnel::BufferedFile ObjectStream;
  std::string ObjectFileName;

  // As read, at most MaxText characters, normally ending in CR LF; emptied to keep it unlisted.
  std::string CurrentLine;
  std::size_t ScanPos = 1;  // 1-based position of the next field search in CurrentLine
  // The fields of CurrentLine as NextField gives them, each at its place in the line.
  std::array<char, MaxText> FieldText{};
  std::vector<ListedCell> ListedCells;  // in listing order
  // Words of the current line in address order; LineWords[0] is an instruction's code word.
  std::array<std::uint16_t, MaxLineWords> LineWords{};
  std::size_t LineWordCount = 0;  // at most MaxLineWords
  // The program, the word for address a at index a - Origin; CodeImageWords long during a run.
  std::vector<std::uint16_t> CodeImage;
  std::uint16_t LocationCounter = 0;
  std::uint16_t DataCounter = 0;
  std::uint16_t Origin = 0;
  bool HasCondition = false;

  int ErrorCode = 0;
  std::int64_t ErrorStart = 0;  // offset of the last field read from a file
  std::int64_t ErrorEnd = 0;    // just past it; after ReadLine, just past the line
  std::int64_t LineStart = 0;   // offset of CurrentLine in the file
  std::uint64_t LineCount = 0;  // lines read, from files and macro bodies

  MacroRecord* CurrentMacro = nullptr;  // the macro whose body ReadLine expands
  LabelRecord* LastLabel = nullptr;     // scope of local labels outside macro bodies
  bool InDataSection = false;
  MacroRecordList MacroList;
  LabelRecordList LabelList;
  FixupRecordList FixupList;
  std::size_t MacroReadPos = 0;  // next body character of CurrentMacro
  bool Deferred = false;
  int ListLevel = 0;  // lines are listed while it is >= 0
  std::string ErrorDetail;
  std::string ErrorFileName;  // the file ErrorDetail names, host bytes

  varnel::BudgetCharge KeptMemory;  // heap budget the run keeps until its end
  // Under a limit of the run's own: what the budget has free beyond it, held for the run.
  varnel::BudgetCharge MemoryBeyondLimit;
};

}  // namespace varnel::assembler
