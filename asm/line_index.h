// The lines of each buffer that a large source is read ahead in, found on the file thread right
// after the read, while the line loop still works on the buffer before: each line's length and
// where the lines with fields lie, with their first field and the hash of the name they define
// (a label, the name after EQU). The line reader then takes a run of lines up to the next with a
// field without searching them, and the label index loads the slot of a name a few lines before
// it is defined (a load started in the line itself would end too late).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/buffered_file.h"
#include "platform/file_thread.h"

namespace varnel::assembler {

// Whole lines one after another, up to the first with a field (or fewer), as the line reader
// takes them.
struct LineRun {
  std::size_t Lines = 0;
  const std::uint8_t* Lengths = nullptr;  // of each line, with its line feed
  std::size_t Bytes = 0;                  // of all of them
  bool EndsInField = false;
  std::size_t LastStart = 0;  // where the last line begins
  std::size_t First = 0;      // its first character past the separators, from its start
};

class SourceLineIndex {
 public:
  static constexpr std::size_t Buffers =
      varnel::BufferedFile::ReadAheadBytes / varnel::BufferedFile::ThreadBufferSize;
  // Lines of a buffer indexed at most: as many as lines of 16 bytes on average fill it, half
  // of them lines that a run stops at; the rest of a buffer is searched as without the index.
  static constexpr std::size_t MaxLines = varnel::BufferedFile::ThreadBufferSize / 16;
  static constexpr std::size_t MaxStops = MaxLines / 2;
  // Lines with fields between the one a run ends in and the one whose name is loaded then: far
  // enough for the load to end before that line is defined.
  static constexpr std::size_t NamesAhead = 2;

  // Takes the memory for the index and gives the hook that fills it on the thread; an empty
  // hook, and no memory taken, when the host has none.
  varnel::FileThread::ReadHook start();
  // Lets the memory go, once the thread that fills it is stopped.
  void stop();

  // The run from the place on, of at most `most` lines and no more bytes than are at hand,
  // taken so that the next begins after it; false (nothing taken) where the index does not know
  // the place or a line there is to be read alone. nameAhead gets the hash of a name defined a
  // few lines with fields later (0: none known).
  bool take(varnel::BufferedFile::ThreadBufferPlace place, std::size_t most,
            std::size_t bytesAtHand, LineRun& run, std::uint32_t& nameAhead) {
    if (place.buffer >= Buffers) return false;
    const BufferLines& buffer = buffers_[place.buffer];
    if ((cursor_.Buffer != place.buffer || cursor_.Read != buffer.Read ||
         cursor_.Offset != place.offset) &&
        !moveTo(place)) {
      return false;
    }
    const std::size_t stop = cursor_.Stops;
    if (stop >= buffer.Stops || buffer.StopLines[stop].Line - cursor_.Line >= most) {
      return takeWithoutStop(buffer, most, bytesAtHand, run);
    }
    const StopLine& line = buffer.StopLines[stop];
    if (line.First == NoField) return takeBeforeLongLine(buffer, line, bytesAtHand, run);
    run.Lines = line.Line - cursor_.Line + 1;
    run.Lengths = buffer.Lengths + cursor_.Line;
    run.LastStart = line.Start - cursor_.Offset;
    run.Bytes = run.LastStart + buffer.Lengths[line.Line];
    if (run.Bytes > bytesAtHand) return false;  // the file is shorter than it was
    run.EndsInField = true;
    run.First = line.First;
    nameAhead =
        stop + NamesAhead < buffer.Stops ? buffer.StopLines[stop + NamesAhead].NameHashOrLength : 0;
    cursor_.Line += run.Lines;
    cursor_.Offset += run.Bytes;
    ++cursor_.Stops;
    return true;
  }

 private:
  static constexpr std::uint8_t NoField = 0xFF;
  // A line that a run of lines stops at: one with a field, or one longer than MaxText, which the
  // line reader reads alone.
  struct StopLine {
    std::uint32_t Start = 0;  // in the buffer
    // For a line with a field, the hash of the name it defines (0 for none); for a long line,
    // its length with the line feed.
    std::uint32_t NameHashOrLength = 0;
    std::uint16_t Line = 0;  // among the buffer's lines
    std::uint8_t First = 0;  // its first field, from its start; NoField for a long line
  };
  // What the thread found in one buffer. Aligned apart, so that the thread filling one and the
  // line loop reading the other do not share a cache line.
  struct alignas(64) BufferLines {
    std::uint64_t Read = 0;  // the number of the read that filled the buffer
    std::size_t Lines = 0;
    std::size_t Stops = 0;
    std::uint8_t* Lengths = nullptr;  // with the line feed; 0 for a long line
    StopLine* StopLines = nullptr;
  };
  // Where the line loop is in the buffer at hand: the line, its offset and the lines before it
  // that runs stop at.
  struct Cursor {
    std::size_t Buffer = Buffers;
    std::uint64_t Read = 0;
    std::size_t Line = 0;
    std::size_t Offset = 0;
    std::size_t Stops = 0;
  };
  static_assert(MaxLines <= 65536, "a line's number fits StopLine::Line");

 public:
  // The memory of the index, charged with the buffers it indexes.
  static constexpr std::size_t Bytes =
      Buffers * (MaxLines * sizeof(std::uint8_t) + MaxStops * sizeof(StopLine));

 private:
  void index(std::size_t buffer, std::string_view bytes);
  bool moveTo(varnel::BufferedFile::ThreadBufferPlace place);
  bool takeWithoutStop(const BufferLines& buffer, std::size_t most, std::size_t bytesAtHand,
                       LineRun& run);
  bool takeBeforeLongLine(const BufferLines& buffer, const StopLine& line, std::size_t bytesAtHand,
                          LineRun& run);
  bool taken(LineRun& run, std::size_t bytesAtHand);

  std::unique_ptr<std::uint8_t[]> lengths_;
  std::unique_ptr<StopLine[]> stopLines_;
  std::array<BufferLines, Buffers> buffers_;
  alignas(64) std::uint64_t reads_ = 0;  // the thread's alone
  alignas(64) Cursor cursor_;            // the line loop's alone
};

}  // namespace varnel::assembler
