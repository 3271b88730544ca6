#include "asm/source.h"

#include <algorithm>
#include <array>

#include "asm/macros.h"
#include "asm/text.h"

namespace {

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

void AppendLineEnd(std::string& line) {
  for (char c : {'\r', '\n'}) {
    if (line.size() < MaxText) line.push_back(c);
  }
}

void ReadFileLine(AsmState& s) {
  s.LineStart = s.ReadPos;
  s.AtEndOfFile = s.ReadPos >= s.FileSize;
  std::string& line = s.CurrentLine;
  bool ended = false;
  while (!ended && s.ReadPos < s.FileSize) {
    std::string_view chunk = s.SourceStream.Peek();
    if (chunk.empty()) {  // the file is shorter than it was: end it here
      s.FileSize = s.ReadPos;
      break;
    }
    chunk = chunk.substr(0, static_cast<std::size_t>(s.FileSize - s.ReadPos));
    const std::size_t lineFeed = chunk.find('\n');
    ended = lineFeed != std::string_view::npos;
    if (ended) chunk = chunk.substr(0, lineFeed + 1);
    line.append(chunk.substr(0, MaxText - std::min(MaxText, line.size())));
    s.SourceStream.Skip(chunk.size());
    s.ReadPos += static_cast<std::int64_t>(chunk.size());
  }
  if (line.empty() || line.back() != '\n') AppendLineEnd(line);
  s.ErrorEnd = s.ReadPos;
}

}  // namespace

bool IsSeparator(unsigned char ch) {
  return ch == '\t' || ch == ' ' || ch == ',';
}
bool IsFieldChar(unsigned char ch) {
  return FieldChars[ch];
}

void ReadLine(AsmState& s) {
  s.CurrentLine.clear();
  s.ListLine.clear();
  s.ScanPos = 1;
  if (s.CurrentMacro) {
    ReadMacroLine(s);
  } else {
    ReadFileLine(s);
  }
  ++s.LineCount;
}

std::string NextField(AsmState& s) {
  const std::string& line = s.CurrentLine;
  const std::size_t size = line.size();
  const auto byte = [&](std::size_t pos) { return static_cast<unsigned char>(line[pos - 1]); };
  std::size_t pos = s.ScanPos == 0 ? 1 : s.ScanPos;  // 1-based; size + 1 is past the end
  while (pos <= size && IsSeparator(byte(pos))) ++pos;
  if (pos <= size && byte(pos) == ';') {
    // The comment runs to the line end; a line cut without one ends past its last character.
    pos = size + (IsFieldChar(byte(size)) ? 1 : 0);
  }
  if (!s.CurrentMacro) s.ErrorStart = s.LineStart + static_cast<std::int64_t>(pos) - 1;
  // The field in capitals outside quotes, built in one pass (a line has at most MaxText bytes).
  std::array<char, MaxText> field;
  std::size_t length = 0;
  bool quoted = false;
  for (; pos <= size && length < field.size(); ++pos) {
    const unsigned char ch = byte(pos);
    if (!FieldChars[ch] && !(quoted && IsSeparator(ch))) break;
    if (ch == '"' || ch == '\'') quoted = !quoted;
    field[length++] = static_cast<char>(!quoted && ch >= 'a' && ch <= 'z' ? ch - ('a' - 'A') : ch);
  }
  s.ScanPos = pos;
  if (!s.CurrentMacro) s.ErrorEnd = s.LineStart + static_cast<std::int64_t>(pos) - 1;
  return std::string(field.data(), length);
}
