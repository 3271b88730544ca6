#include "asm/line_index.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <optional>
#include <string_view>

#include "asm/flat_index.h"
#include "asm/line_scan.h"

namespace varnel::assembler {

namespace {

// The field from `at` on in capitals, into name; its length, or nothing for a field with quotes
// (whose capitals depend on them).
std::optional<std::size_t> CapitalField(const char* at, std::array<char, MaxText>& name) {
  std::size_t n = 0;
  for (; PlainFieldChars[static_cast<unsigned char>(at[n])]; ++n) {
    name[n] = Capitals[static_cast<unsigned char>(at[n])];
  }
  if (FieldChars[static_cast<unsigned char>(at[n])]) return std::nullopt;
  return n;
}

std::uint32_t NameHash(const std::array<char, MaxText>& name, std::size_t length) {
  return static_cast<std::uint32_t>(HashKey(std::string_view(name.data(), length)));
}

// The hash the label index gives the name that a line defines from its first field on: a
// label's before its colon, else the one after EQU; 0 for a line that defines none. Only a hint
// where to look: a name defined otherwise (a local label) finds its slot without it.
std::uint32_t DefinedNameHash(const char* field) {
  std::array<char, MaxText> name;
  const std::optional<std::size_t> length = CapitalField(field, name);
  if (!length) return 0;
  if (*length > 1 && name[*length - 1] == ':' && name[0] != '.') return NameHash(name, *length - 1);
  if (std::string_view(name.data(), *length) != "EQU") return 0;
  const char* const second = PastSeparators(field + *length);
  if (!StartsField(second)) return 0;
  const std::optional<std::size_t> secondLength = CapitalField(second, name);
  return secondLength ? NameHash(name, *secondLength) : 0;
}

}  // namespace

varnel::FileThread::ReadHook SourceLineIndex::start() {
  try {
    lengths_ = std::make_unique_for_overwrite<std::uint8_t[]>(Buffers * MaxLines);
    stopLines_ = std::make_unique_for_overwrite<StopLine[]>(Buffers * MaxStops);
  } catch (const std::bad_alloc&) {
    stop();
    return {};
  }
  for (std::size_t b = 0; b < Buffers; ++b) {
    buffers_[b] = {};
    buffers_[b].Lengths = lengths_.get() + b * MaxLines;
    buffers_[b].StopLines = stopLines_.get() + b * MaxStops;
  }
  cursor_ = {};
  return [this](std::size_t buffer, std::string_view bytes) { index(buffer, bytes); };
}

void SourceLineIndex::stop() {
  lengths_.reset();
  stopLines_.reset();
  buffers_ = {};
  cursor_ = {};
}

// On the thread: the lines of the bytes just read into the buffer, from its first byte on. The
// first line may have begun in the buffer before; it is indexed all the same, so that the line
// loop, which reads it across the buffers' end, finds the lines after it. The index ends before
// the last line, which has no line feed in the buffer, or when it is full.
void SourceLineIndex::index(std::size_t buffer, std::string_view bytes) {
  BufferLines& found = buffers_[buffer];
  found.Read = ++reads_;
  found.Lines = found.Stops = 0;
  const char* const begin = bytes.data();
  const char* const end = begin + bytes.size();
  for (const char* line = begin; found.Lines < MaxLines;) {
    const auto* lineFeed =
        static_cast<const char*>(std::memchr(line, '\n', static_cast<std::size_t>(end - line)));
    if (!lineFeed) break;
    const auto length = static_cast<std::size_t>(lineFeed + 1 - line);
    const char* const first = PastSeparators(line);
    const bool hasField = length <= MaxText && StartsField(first);
    if (hasField || length > MaxText) {
      if (found.Stops == MaxStops) break;
      found.StopLines[found.Stops++] = {
          static_cast<std::uint32_t>(line - begin),
          hasField ? DefinedNameHash(first) : static_cast<std::uint32_t>(length),
          static_cast<std::uint16_t>(found.Lines),
          hasField ? static_cast<std::uint8_t>(first - line) : NoField};
    }
    found.Lengths[found.Lines++] = static_cast<std::uint8_t>(length > MaxText ? 0 : length);
    line = lineFeed + 1;
  }
}

// The cursor onto the place in the buffer at hand; false where the index knows no line there.
// The place lies past the cursor after lines read without the index (the rest of a line begun
// in the buffer before, a long line).
bool SourceLineIndex::moveTo(varnel::BufferedFile::ThreadBufferPlace place) {
  if (!lengths_) return false;
  const BufferLines& buffer = buffers_[place.buffer];
  if (cursor_.Buffer != place.buffer || cursor_.Read != buffer.Read ||
      cursor_.Offset > place.offset) {
    cursor_ = {place.buffer, buffer.Read, 0, 0, 0};
  }
  while (cursor_.Offset < place.offset && cursor_.Line < buffer.Lines) {
    const std::size_t line = cursor_.Line++;
    const bool stops = cursor_.Stops < buffer.Stops && buffer.StopLines[cursor_.Stops].Line == line;
    const std::size_t length = buffer.Lengths[line];
    cursor_.Offset += length != 0 ? length : buffer.StopLines[cursor_.Stops].NameHashOrLength;
    if (stops) ++cursor_.Stops;
  }
  return cursor_.Offset == place.offset && cursor_.Line < buffer.Lines;
}

// A run cut short by `most` or by the end of the index, without a line that runs stop at.
bool SourceLineIndex::takeWithoutStop(const BufferLines& buffer, std::size_t most,
                                      std::size_t bytesAtHand, LineRun& run) {
  run.Lines = std::min(most, buffer.Lines - cursor_.Line);
  run.Lengths = buffer.Lengths + cursor_.Line;
  run.Bytes = 0;
  for (std::size_t i = 0; i < run.Lines; ++i) {
    run.LastStart = run.Bytes;
    run.Bytes += run.Lengths[i];
  }
  return taken(run, bytesAtHand);
}

// The lines before a long line, which the line reader then reads alone.
bool SourceLineIndex::takeBeforeLongLine(const BufferLines& buffer, const StopLine& line,
                                         std::size_t bytesAtHand, LineRun& run) {
  run.Lines = line.Line - cursor_.Line;
  run.Lengths = buffer.Lengths + cursor_.Line;
  run.Bytes = line.Start - cursor_.Offset;
  if (run.Lines > 0) run.LastStart = run.Bytes - run.Lengths[run.Lines - 1];
  return taken(run, bytesAtHand);
}

// A run without a line with a field is taken, where it has lines at hand.
bool SourceLineIndex::taken(LineRun& run, std::size_t bytesAtHand) {
  if (run.Lines == 0 || run.Bytes > bytesAtHand) return false;
  run.EndsInField = false;
  cursor_.Line += run.Lines;
  cursor_.Offset += run.Bytes;
  return true;
}

}  // namespace varnel::assembler
