// An assembly run: main file in, object file and listing out; the outcome stays in AsmState.
#pragma once

#include <string>

#include "asm/progress.h"
#include "asm/state.h"
#include "platform/key_poll.h"

// Assembles the file (its extension replaced by ".ASM"; ".LST" and ".OBJ" go beside it).
// listingWanted finishes the listing after a run without error. Escape polled from keys stops
// the run with error 13. A main file that cannot be opened or a listing that cannot be created
// ends the run with error 16 and ErrorDetail ": " followed by the file's name; so does an object
// file that cannot be created (unless an error is set already).
void Assemble(AsmState& s, const std::string& fileName, bool listingWanted, ProgressSink& progress,
              varnel::KeyPoll& keys);

// Column and row of the progress texts.
constexpr int ProgressTextColumn = 13;
constexpr int ProgressBarColumn = 1;
constexpr int MainFileRow = 1;
constexpr int CurrentFileRow = 2;
constexpr int MainBarRow = 3;
constexpr int IncludeBarRow = 4;
constexpr int MemoryRow = 5;
