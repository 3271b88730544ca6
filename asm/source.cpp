#include "asm/source.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "asm/assemble.h"
#include "asm/errors.h"
#include "asm/macro_expansion.h"
#include "asm/memory.h"
#include "asm/text.h"

namespace varnel::assembler {

namespace {

// Lines given to a LinesTaker at a time, at most.
constexpr std::size_t MaxLinesTaken = 64;
static_assert(MaxText <= 255, "a line's length fits the byte a LinesTaker is given");

constexpr std::array<bool, 256> MakeFieldChars() {
  std::array<bool, 256> chars{};
  for (int c = 33; c <= 43; ++c) chars[c] = true;
  for (int c = 45; c <= 58; ++c) chars[c] = true;
  for (int c = 60; c <= 62; ++c) chars[c] = true;
  for (int c = 64; c <= 122; ++c) chars[c] = true;
  for (int c : {124, 126, 129, 132, 142, 148, 153, 154}) chars[c] = true;
  return chars;
}

constexpr std::array<bool, 256> FieldChars = MakeFieldChars();

bool IsQuote(char ch) {
  return ch == '"' || ch == '\'';
}

// Field characters other than quotes: a field made of them only is upper-cased throughout.
constexpr std::array<bool, 256> MakePlainFieldChars() {
  std::array<bool, 256> chars = MakeFieldChars();
  chars['"'] = chars['\''] = false;
  return chars;
}

constexpr std::array<bool, 256> PlainFieldChars = MakePlainFieldChars();

constexpr std::array<bool, 256> MakeSeparatorChars() {
  std::array<bool, 256> chars{};
  chars['\t'] = chars[' '] = chars[','] = true;
  return chars;
}

constexpr std::array<bool, 256> SeparatorChars = MakeSeparatorChars();

constexpr std::array<char, 256> MakeCapitals() {
  std::array<char, 256> capitals{};
  for (int c = 0; c < 256; ++c) {
    capitals[c] = static_cast<char>(c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c);
  }
  return capitals;
}

constexpr std::array<char, 256> Capitals = MakeCapitals();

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

// Just past the line feed of the common line, which starts at `at` and ends before `end` within
// 255 characters; nullptr for any other.
const char* WholeLineEnd(const char* at, const char* end) {
  if (at == end) return nullptr;
  const auto* lineFeed = static_cast<const char*>(
      std::memchr(at, '\n', std::min(static_cast<std::size_t>(end - at), MaxText)));
  return lineFeed ? lineFeed + 1 : nullptr;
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

// The whole lines at hand, up to the first with a field and at most `most` of them, read as
// ReadLinesUpToFields reads them; the number read. Nothing is read from the file in between,
// so that the view given to `take` holds.
std::size_t ReadLinesAtHand(AsmState& s, std::size_t most, LinesTaker take, bool& endsInField) {
  const std::string_view bytes = BytesAtHand(s);
  const char* const end = bytes.data() + bytes.size();
  std::array<std::uint8_t, MaxLinesTaken> lengths;  // a whole line has at most 255 characters
  most = std::min(most, lengths.size());
  const char* line = bytes.data();  // the last line read
  const char* next = line;
  const char* first = line;  // its first character past the separators
  std::size_t lines = 0;
  while (lines < most && !endsInField) {
    const char* const lineEnd = WholeLineEnd(next, end);
    if (!lineEnd) break;
    line = next;
    next = lineEnd;
    // A comment's semicolon is no field character: a line has a field when its first character
    // after the separators is one (the line feed ends the search).
    first = line;
    while (SeparatorChars[static_cast<unsigned char>(*first)]) ++first;
    endsInField = FieldChars[static_cast<unsigned char>(*first)];
    if (!endsInField) lengths[lines] = static_cast<std::uint8_t>(next - line);
    ++lines;
  }
  if (lines == 0) return 0;
  const std::string_view last(line, static_cast<std::size_t>(next - line));
  const auto lastStart = static_cast<std::size_t>(line - bytes.data());
  const std::size_t withoutFields = lines - (endsInField ? 1 : 0);
  if (withoutFields > 0) {
    take(s, bytes.substr(0, endsInField ? lastStart : lastStart + last.size()),
         {lengths.data(), withoutFields});
  }
  if (endsInField) s.CurrentLine.assign(last.data(), last.size());
  TakeLinesAtHand(s, lastStart + last.size(), lines, lastStart);
  // Where NextField's search stops in the last line: at its field, or at the line feed that
  // ends its comment.
  std::size_t at = static_cast<std::size_t>(first - line);
  if (*first == ';') at = last.size() - 1;
  if (endsInField) {
    s.ScanPos = at + 1;  // the search for the field need not pass the separators again
  } else {
    EndFieldAt(s, at, at);
  }
  return lines;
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
  // A file of many buffers is read on a thread of its own while its lines are assembled.
  if (s.FileSize >= varnel::BufferedFile::ThreadWorthFrom) {
    if (std::optional<varnel::BudgetCharge> charge =
            ChargeToSpare(varnel::BufferedFile::ReadAheadBytes)) {
      s.SourceStream.readAhead(std::move(*charge));
    }
  }
  return true;
}

void CloseSource(AsmState& s) {
  s.SourceStream.close();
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
