// The assembler's run interface as agreed, declared here until asm/ provides it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/key_poll.h"

namespace varnel {

// AssembleCurrentWindow() fills the first two fields by position, so their order must stand.
struct AsmOptions {
  std::string FileName;
  bool ListingWanted = false;
  std::size_t MemoryBudget = 0;
};

// ErrorCode 0 means success. Message and Detail are shown joined, without a separator.
struct AsmOutcome {
  int ErrorCode = 0;
  std::string Message;
  std::string Detail;
  std::string FileName;
  // Offsets into the source text; SelectErrorRange() clamps them to the text's size.
  std::int64_t ErrorStart = 0, ErrorEnd = 0;
  int Line = 0, Column = 0;
};

enum class ProgressPhase { Lines, Fixups, Listing };

// The empty defaults let a sink override only what it shows.
struct ProgressSink {
  virtual ~ProgressSink() = default;
  virtual void MainFile(std::string_view) {}
  virtual void CurrentFile(std::string_view) {}
  virtual void MainProgress(ProgressPhase, int) {}
  virtual void IncludeProgress(int) {}
  virtual void IncludeEnded() {}
  virtual void FreeMemory(std::size_t) {}
  virtual bool Shown() const { return true; }
};

AsmOutcome Assemble(const AsmOptions& options, ProgressSink& progress, KeyPoll& keys);

}  // namespace varnel
