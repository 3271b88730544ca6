/*
 * Keeps one text in two encodings, UTF-8 and code page 437, with a table of line starts for each.
 * A character is one byte in code page 437 but may be several in UTF-8, so the way from one to the
 * other leads through a line number and a count of characters in that line. Each change of the
 * text ends in index(), since both tables must fit the strings before a position is looked up.
 */
#include "lsp/source_text.h"

#include <algorithm>
#include <optional>

#include "platform/cp437.h"

namespace varnel::lsp {
namespace {

// UTF-16 needs two units from 0x10000 on; any other encoding is counted in UTF-8 bytes.
std::uint32_t Units(char32_t ch, PositionEncoding encoding) {
  if (encoding == PositionEncoding::Utf16) return ch >= 0x10000 ? 2 : 1;
  return ch < 0x80 ? 1 : ch < 0x800 ? 2 : ch < 0x10000 ? 3 : 4;
}

// The client's text in code page 437, a byte for each character. A glyph that the code page
// shares with a control code ("◙" with the line feed, "♪" with the carriage return) becomes "?"
// like a character the code page lacks, so that the lines stay the client's lines.
std::string ToCp437(std::string_view utf8) {
  std::string cp437;
  cp437.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const std::optional<char32_t> ch = DecodeUtf8(utf8, at);
    const std::optional<std::uint8_t> code = ch ? UnicodeToCp437(*ch) : std::nullopt;
    // A real line feed has a code below 0x20 too, but passes because its character is below 0x80;
    // "◙" gives the same code from a character above that and fails both tests.
    cp437 += code && (*code >= 0x20 || *ch < 0x80) ? static_cast<char>(*code) : '?';
  }
  return cp437;
}

}  // namespace

SourceText SourceText::fromUtf8(std::string utf8) {
  SourceText text;
  text.utf8_ = std::move(utf8);
  text.cp437_ = ToCp437(text.utf8_);
  text.index();
  return text;
}

SourceText SourceText::fromCp437(std::string cp437) {
  SourceText text;
  text.utf8_ = Cp437ToUtf8(cp437);
  text.cp437_ = std::move(cp437);
  text.index();
  return text;
}

void SourceText::index() {
  lineStarts_.assign(1, 0);
  utf8LineStarts_.assign(1, 0);
  for (std::size_t i = 0; i < cp437_.size(); ++i) {
    if (cp437_[i] == '\n') lineStarts_.push_back(i + 1);
  }
  for (std::size_t i = 0; i < utf8_.size(); ++i) {
    if (utf8_[i] == '\n') utf8LineStarts_.push_back(i + 1);
  }
}

std::size_t SourceText::lineOf(std::size_t offset) const {
  return static_cast<std::size_t>(std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset) -
                                  lineStarts_.begin() - 1);
}

std::string_view SourceText::line(std::size_t line) const {
  const std::size_t start = lineStarts_[line];
  std::size_t end = line + 1 < lineStarts_.size() ? lineStarts_[line + 1] - 1 : cp437_.size();
  // Without the test of end > start, an empty line would look at a byte before its own start.
  if (end > start && cp437_[end - 1] == '\r') --end;
  return std::string_view(cp437_).substr(start, end - start);
}

std::size_t SourceText::utf8Offset(std::size_t line, std::size_t characters) const {
  std::size_t at = utf8LineStarts_[line];
  for (std::size_t n = 0; n < characters && at < utf8_.size(); ++n) DecodeUtf8(utf8_, at);
  return at;
}

Position SourceText::positionOf(std::size_t offset, PositionEncoding encoding) const {
  offset = std::min(offset, cp437_.size());
  const std::size_t line = lineOf(offset);
  const std::size_t characters = offset - lineStarts_[line];
  std::uint32_t units = 0;
  std::size_t at = utf8LineStarts_[line];
  for (std::size_t n = 0; n < characters && at < utf8_.size(); ++n) {
    units += Units(DecodeUtf8(utf8_, at).value_or(U'?'), encoding);
  }
  return {static_cast<std::uint32_t>(line), units};
}

Range SourceText::rangeOf(std::size_t start, std::size_t end, PositionEncoding encoding) const {
  return {positionOf(start, encoding), positionOf(end, encoding)};
}

std::size_t SourceText::charactersTo(std::size_t line, std::uint32_t units,
                                     PositionEncoding encoding) const {
  const std::size_t length = this->line(line).size();
  std::size_t at = utf8LineStarts_[line];
  std::uint32_t counted = 0;
  std::size_t characters = 0;
  // A position inside a character goes to its end: where a character takes two UTF-16 units, units
  // = 1 still counts it whole. The length leaves out the line end, so a column too large stops
  // before it.
  while (characters < length && counted < units) {
    counted += Units(DecodeUtf8(utf8_, at).value_or(U'?'), encoding);
    ++characters;
  }
  return characters;
}

std::size_t SourceText::offsetOf(Position position, PositionEncoding encoding) const {
  if (position.line >= lineStarts_.size()) return cp437_.size();
  return lineStarts_[position.line] + charactersTo(position.line, position.character, encoding);
}

void SourceText::replace(const Range& range, std::string_view utf8, PositionEncoding encoding) {
  const auto utf8OffsetOf = [&](Position position) {
    if (position.line >= lineStarts_.size()) return utf8_.size();
    return utf8Offset(position.line, charactersTo(position.line, position.character, encoding));
  };
  // Both offsets are taken before the text changes, as they rest on the old line starts; a range
  // that ends before it starts becomes an insertion at its start.
  const std::size_t from = utf8OffsetOf(range.start);
  const std::size_t to = std::max(from, utf8OffsetOf(range.end));
  utf8_.replace(from, to - from, utf8);
  cp437_ = ToCp437(utf8_);
  index();
}

}  // namespace varnel::lsp
