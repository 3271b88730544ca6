#include "asm/source.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "asm/assemble.h"
#include "asm/errors.h"
#include "asm/line_index.h"
#include "asm/line_scan.h"
#include "asm/lists.h"
#include "asm/macro_expansion.h"
#include "asm/memory.h"
#include "asm/text.h"

namespace varnel::assembler {

namespace {

// Lines given to a LinesTaker at a time, at most.
constexpr std::size_t MaxLinesTaken = 64;
static_assert(MaxText <= 255, "a line's length fits the byte a LinesTaker is given");

bool IsQuote(char ch) {
  return ch == '"' || ch == '\'';
}

char Capital(char ch) {
  return Capitals[static_cast<unsigned char>(ch)];
}

// The field from at on with quotes in it, put at its place in field: capitals outside the
// quotes, separators kept inside them. Gives the position just past the field.
std::size_t ScanQuotedField(std::string_view line, std::size_t at, char* field) {
  bool quoted = false;
  for (; at < line.size(); ++at) {
    const char ch = line[at];
    if (!FieldChars[static_cast<unsigned char>(ch)] && !(quoted && IsSeparator(ch))) break;
    if (IsQuote(ch)) quoted = !quoted;
    field[at] = quoted ? ch : Capital(ch);
  }
  return at;
}

void AppendLineEnd(std::string& line) {
  for (char c : {'\r', '\n'}) {
    if (line.size() < MaxText) line.push_back(c);
  }
}

// The bytes of the current source from ReadPos on, as far as they lie at hand.
std::string_view PeekSource(AsmState& s) {
  if (!s.SourceText) return s.SourceStream.peek();
  const std::string_view text = *s.SourceText;
  return text.substr(std::min(text.size(), static_cast<std::size_t>(s.ReadPos)));
}

// The bytes of the current file from ReadPos on that lie at hand, no further than its end.
std::string_view BytesAtHand(AsmState& s) {
  if (s.ReadPos >= s.FileSize) return {};
  const std::string_view bytes = PeekSource(s);
  return bytes.substr(0, static_cast<std::size_t>(s.FileSize - s.ReadPos));
}

// Passes over the first `length` bytes at hand, which hold so many whole lines, the last of
// them from lastStart on.
void TakeLinesAtHand(AsmState& s, std::size_t length, std::size_t lines, std::size_t lastStart) {
  if (!s.SourceText) s.SourceStream.skip(length);
  s.LineStart = s.ReadPos + static_cast<std::int64_t>(lastStart);
  s.AtEndOfFile = false;
  s.ReadPos += static_cast<std::int64_t>(length);
  s.ErrorEnd = s.ReadPos;
  s.ScanPos = 1;
  s.LineCount += lines;
}

// The line at hand in one copy; false (and nothing read) for any other.
bool ReadWholeLine(AsmState& s) {
  const std::string_view bytes = BytesAtHand(s);
  const char* const lineEnd = WholeLineEnd(bytes.data(), bytes.data() + bytes.size());
  if (!lineEnd) return false;
  const auto length = static_cast<std::size_t>(lineEnd - bytes.data());
  s.CurrentLine.assign(bytes.data(), length);
  TakeLinesAtHand(s, length, 1, 0);
  return true;
}

// Any other line, piece by piece.
void ReadFileLine(AsmState& s) {
  s.LineStart = s.ReadPos;
  s.AtEndOfFile = s.ReadPos >= s.FileSize;
  std::string& line = s.CurrentLine;
  bool ended = false;
  while (!ended && s.ReadPos < s.FileSize) {
    std::string_view chunk = PeekSource(s);
    if (chunk.empty()) {  // the file is shorter than it was: end it here
      s.FileSize = s.ReadPos;
      break;
    }
    const auto left = static_cast<std::size_t>(s.FileSize - s.ReadPos);
    if (chunk.size() > left) chunk.remove_suffix(chunk.size() - left);
    const auto* lineFeed = static_cast<const char*>(std::memchr(chunk.data(), '\n', chunk.size()));
    ended = lineFeed != nullptr;
    if (ended) chunk = chunk.substr(0, static_cast<std::size_t>(lineFeed - chunk.data()) + 1);
    line.append(chunk.data(), std::min(chunk.size(), MaxText - std::min(MaxText, line.size())));
    if (!s.SourceText) s.SourceStream.skip(chunk.size());
    s.ReadPos += static_cast<std::int64_t>(chunk.size());
  }
  if (line.empty() || line.back() != '\n') AppendLineEnd(line);
  s.ErrorEnd = s.ReadPos;
}

// CurrentLine, as long as FieldText can hold.
std::string_view ScannedLine(const AsmState& s) {
  return std::string_view(s.CurrentLine).substr(0, s.FieldText.size());
}

// Where the search for a field from scanPos (1-based) stops: past the separators, and for a
// comment at the line end. Past the end of the line when nothing is left. The line's
// terminating NUL is no separator: it ends the scan.
std::size_t FieldSearchEnd(std::string_view line, std::size_t scanPos) {
  std::size_t at = (scanPos == 0 ? 1 : scanPos) - 1;
  if (at >= line.size()) return at;
  while (SeparatorChars[static_cast<unsigned char>(line.data()[at])]) ++at;
  // The comment runs to the line end; a line cut without one ends past its last character.
  if (at < line.size() && line[at] == ';') {
    at = line.size() - (FieldChars[static_cast<unsigned char>(line.back())] ? 0 : 1);
  }
  return at;
}

// The field just read lies from begin to end (0-based); for a file line, its place in the
// file is where an error is shown.
void EndFieldAt(AsmState& s, std::size_t begin, std::size_t end) {
  s.ScanPos = end + 1;
  if (!s.CurrentMacro) {
    s.ErrorStart = s.LineStart + static_cast<std::int64_t>(begin);
    s.ErrorEnd = s.LineStart + static_cast<std::int64_t>(end);
  }
}

// True when no field is left in CurrentLine from ScanPos, which is then passed over as
// NextField would pass it; false when a field is left (ScanPos is moved up to it).
bool TakeLineWithoutFields(AsmState& s) {
  const std::string_view line = ScannedLine(s);
  const std::size_t at = FieldSearchEnd(line, s.ScanPos);
  if (at < line.size() && FieldChars[static_cast<unsigned char>(line[at])]) {
    s.ScanPos = at + 1;  // the search for the field need not pass the separators again
    return false;
  }
  EndFieldAt(s, at, at);
  return true;
}

// The run found by searching the bytes; the lengths go to `lengths`.
LineRun ScanLines(std::string_view bytes, std::size_t most,
                  std::array<std::uint8_t, MaxLinesTaken>& lengths) {
  LineRun run;
  run.Lengths = lengths.data();
  const char* const end = bytes.data() + bytes.size();
  const char* next = bytes.data();
  while (run.Lines < most && !run.EndsInField) {
    const char* const lineEnd = WholeLineEnd(next, end);
    if (!lineEnd) break;
    const char* const line = next;
    next = lineEnd;
    const char* const first = PastSeparators(line);
    run.EndsInField = StartsField(first);
    lengths[run.Lines++] = static_cast<std::uint8_t>(next - line);
    run.LastStart = static_cast<std::size_t>(line - bytes.data());
    run.First = static_cast<std::size_t>(first - line);
  }
  run.Bytes = static_cast<std::size_t>(next - bytes.data());
  return run;
}

// The run the index of the buffer read ahead gives, where it knows the lines at hand; false
// where it does not. The slot of a name defined a few lines later is loaded meanwhile.
bool TakeIndexedLines(AsmState& s, std::string_view bytes, std::size_t most, LineRun& run) {
  const std::optional<varnel::BufferedFile::ThreadBufferPlace> place =
      s.SourceStream.threadBufferPlace();
  std::uint32_t nameAhead = 0;
  if (!place || s.SourceText || bytes.empty() ||
      !s.SourceLines.take(*place, most, bytes.size(), run, nameAhead)) {
    return false;
  }
  if (nameAhead != 0) PrefetchLabel(s, nameAhead);
  if (!run.EndsInField) {
    const char* const last = bytes.data() + run.LastStart;
    run.First = static_cast<std::size_t>(PastSeparators(last) - last);
  }
  return true;
}

// The whole lines at hand, up to the first with a field and at most `most` of them, read as
// ReadLinesUpToFields reads them; the number read. Nothing is read from the file in between,
// so that the view given to `take` holds.
std::size_t ReadLinesAtHand(AsmState& s, std::size_t most, LinesTaker take, bool& endsInField) {
  const std::string_view bytes = BytesAtHand(s);
  most = std::min(most, MaxLinesTaken);
  std::array<std::uint8_t, MaxLinesTaken> lengths;  // a whole line has at most 255 characters
  LineRun run;
  if (!TakeIndexedLines(s, bytes, most, run)) run = ScanLines(bytes, most, lengths);
  if (run.Lines == 0) return 0;
  endsInField = run.EndsInField;
  const std::string_view last = bytes.substr(run.LastStart, run.Bytes - run.LastStart);
  const std::size_t withoutFields = run.Lines - (endsInField ? 1 : 0);
  if (withoutFields > 0) {
    take(s, bytes.substr(0, endsInField ? run.LastStart : run.Bytes), {run.Lengths, withoutFields});
  }
  if (endsInField) s.CurrentLine.assign(last.data(), last.size());
  TakeLinesAtHand(s, run.Bytes, run.Lines, run.LastStart);
  // Where NextField's search stops in the last line: at its field, or at the line feed that
  // ends its comment.
  std::size_t at = run.First;
  if (last[at] == ';') at = last.size() - 1;
  if (endsInField) {
    s.ScanPos = at + 1;  // the search for the field need not pass the separators again
  } else {
    EndFieldAt(s, at, at);
  }
  return run.Lines;
}

// A file of many buffers is read on a thread of its own while its lines are assembled, and the
// lines of each buffer are indexed there; where the budget or the host has no room for both,
// the file is read in place.
void ReadAheadWhereRoom(AsmState& s) {
  std::optional<varnel::BudgetCharge> charge =
      ChargeToSpare(varnel::BufferedFile::ReadAheadBytes + SourceLineIndex::Bytes);
  if (!charge) return;
  varnel::FileThread::ReadHook indexLines = s.SourceLines.start();
  if (!indexLines || !s.SourceStream.readAhead(std::move(*charge), std::move(indexLines))) {
    s.SourceLines.stop();
  }
}

}  // namespace

bool IsSeparator(unsigned char ch) {
  return SeparatorChars[ch];
}
bool IsFieldChar(unsigned char ch) {
  return FieldChars[ch];
}

bool OpenSource(AsmState& s, const std::string& name) {
  s.SourceText = s.Sources ? s.Sources->textOf(name) : nullptr;
  if (s.SourceText) {
    s.FileSize = static_cast<std::int64_t>(s.SourceText->size());
    return true;
  }
  if (!s.SourceStream.open(name, varnel::BufferedFile::Mode::Read)) return false;
  s.FileSize = s.SourceStream.size();
  if (s.FileSize >= varnel::BufferedFile::ThreadWorthFrom) ReadAheadWhereRoom(s);
  return true;
}

void CloseSource(AsmState& s) {
  s.SourceStream.close();
  s.SourceLines.stop();
  s.SourceText = nullptr;
}

bool SeekSource(AsmState& s, std::int64_t offset) {
  return s.SourceText ? offset <= s.FileSize : s.SourceStream.seek(offset);
}

void ReadLine(AsmState& s) {
  if (!s.CurrentMacro && ReadWholeLine(s)) return;
  s.ScanPos = 1;
  s.CurrentLine.clear();
  if (s.CurrentMacro) {
    ReadMacroLine(s);
  } else {
    ReadFileLine(s);
  }
  ++s.LineCount;
}

LinesRead ReadLinesUpToFields(AsmState& s, std::size_t most, LinesTaker take) {
  LinesRead read;
  while (read.Count < most && !read.EndsInField && s.ErrorCode == ErrNone) {
    if (!s.CurrentMacro) {
      const std::size_t lines = ReadLinesAtHand(s, most - read.Count, take, read.EndsInField);
      read.Count += lines;
      if (lines > 0) continue;
    }
    // A line of a macro body, or one that does not lie whole at hand.
    ++read.Count;
    ReadLine(s);
    read.EndsInField = !TakeLineWithoutFields(s);
    if (!read.EndsInField) {
      const auto length = static_cast<std::uint8_t>(s.CurrentLine.size());
      take(s, s.CurrentLine, {&length, 1});
    }
    if (s.AtEndOfFile) break;
  }
  return read;
}

std::string_view NextField(AsmState& s) {
  const std::string_view line = ScannedLine(s);
  const auto* const text = reinterpret_cast<const unsigned char*>(s.CurrentLine.c_str());
  const std::size_t begin = FieldSearchEnd(line, s.ScanPos);
  std::size_t at = begin;
  char* const field = s.FieldText.data();
  if (at < line.size()) {
    for (; PlainFieldChars[text[at]]; ++at) field[at] = Capitals[text[at]];
  }
  if (at < line.size() && IsQuote(line[at])) at = ScanQuotedField(line, begin, field);
  EndFieldAt(s, begin, at);
  return {field + begin, at - begin};
}

}  // namespace varnel::assembler
