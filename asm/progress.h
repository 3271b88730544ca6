// What a run reports while it goes: the files, how far it is and the free memory. A sink turns
// the reports into whatever it shows; the run knows nothing of rows, columns or colours.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace varnel::assembler {

// The phases the main bar follows: lines of the main file, then fixups, then listed addresses.
enum class ProgressPhase { Lines, Fixups, Listing };

// The rhythm: every 50th line, every 20 fixups, every 200 listed addresses.
struct ProgressSink {
  virtual ~ProgressSink() = default;
  virtual void mainFile(std::string_view /*fullName*/) {}     // at the start
  virtual void currentFile(std::string_view /*fullName*/) {}  // at the start, every 50th line,
                                                              // when an included file ends
  // The main bar: lines, then fixups, then listing; each phase ends with 100.
  virtual void mainProgress(ProgressPhase /*phase*/, int /*percent*/) {}
  virtual void includeProgress(int /*percent*/) {}       // every 50th line while a file is included
  virtual void includeEnded() {}                         // the include bar is blank again
  virtual void freeMemory(std::size_t /*kibibytes*/) {}  // every 50th line
  // False: nothing is shown, and the run may skip building its rhythmic reports.
  virtual bool shown() const { return true; }
};

struct NullProgress : ProgressSink {
  bool shown() const override { return false; }
};

// part * 100 / whole, kept within 0 to 100; 100 when whole is not positive.
int Percent(std::int64_t part, std::int64_t whole);

}  // namespace varnel::assembler
