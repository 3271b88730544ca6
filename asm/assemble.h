// An assembly run: main file in, object file and listing out, and the outcome of the run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "asm/progress.h"
#include "platform/key_poll.h"

namespace varnel::assembler {

// Texts a run reads in place of their files, such as an editor's unsaved ones.
struct SourceTexts {
  virtual ~SourceTexts() = default;
  // The text held for the file of that full name (as the run forms it, extension forced), or
  // nullptr: the file itself is read.
  virtual const std::string* textOf(const std::string& fullName) const = 0;
};

struct AsmOptions {
  std::string FileName;          // main file; its extension is replaced by ".ASM"
  bool ListingWanted = false;    // finish the listing after a run without error
  std::size_t MemoryBudget = 0;  // bytes the run may take; 0: what the program's budget has free
  const SourceTexts* Sources = nullptr;  // read before the files; nullptr: the files only
  bool OutputsWanted = true;   // false: no listing and no object file, nothing at all is written
  bool SymbolsWanted = false;  // the outcome lists the labels and constants known at the end
};

// A label or constant as the run left it.
struct AsmSymbol {
  std::string Name;  // upper case, local names qualified
  std::uint16_t Value = 0;
  bool IsAddress = false;  // a label; else an EQU constant
  // A label of the data section whose Value is still an offset in it: the run stopped before
  // the data section was placed behind the code.
  bool InData = false;
};

struct AsmOutcome {
  int ErrorCode = 0;    // 0..22
  std::string Message;  // the message of ErrorCode, code page 437
  std::string Detail;   // shown right behind the message (code page 437; empty for most errors)
  // The file that Detail names after a file that cannot be read, created or written, in host
  // bytes (Detail holds it for the screen, where code page 437 may not show it); else empty.
  std::string DetailFileName;
  std::string FileName;  // full name of the file the run stopped in (host bytes)
  // The file the error range lies in: FileName, except after an INCLUDE whose file cannot be
  // opened, where FileName names the missing file and the range the name in the INCLUDE line.
  std::string RangeFileName;
  std::int64_t ErrorStart = 0, ErrorEnd = 0;  // error range, byte offsets in RangeFileName
  int Line = 0, Column = 0;  // 1-based, of ErrorStart in RangeFileName (0 when ErrorCode is 0)
  std::vector<AsmSymbol> Symbols;  // with SymbolsWanted: the defined ones, oldest first
};

// Assembles the main file; ".LST" and ".OBJ" go beside it (unless OutputsWanted is false), each
// written under a temporary name and put in place when complete, so that a run never leaves a mixed
// or cut file. Escape polled from keys (at the first line, then every 64th) stops the run with
// error 13. A host allocation that fails is error 19.
AsmOutcome Assemble(const AsmOptions& options, ProgressSink& progress, varnel::KeyPoll& keys);

}  // namespace varnel::assembler
