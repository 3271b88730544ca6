// A source as the client and the assembler see it: UTF-8 in the protocol, code page 437 for the
// run, each character of the one a byte of the other. Positions are counted in the client's
// encoding, offsets in code page 437 bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "lsp/protocol.h"

namespace varnel::lsp {

class SourceText {
 public:
  SourceText() { index(); }
  static SourceText fromUtf8(std::string utf8);
  static SourceText fromCp437(std::string cp437);

  const std::string& cp437() const { return cp437_; }
  const std::string& utf8() const { return utf8_; }

  std::size_t lineCount() const { return lineStarts_.size(); }
  // The line an offset lies in, from 0.
  std::size_t lineOf(std::size_t offset) const;
  std::size_t lineStart(std::size_t line) const { return lineStarts_[line]; }
  // A line of the code page 437 text, without its line end (LF or CR LF).
  std::string_view line(std::size_t line) const;

  Position positionOf(std::size_t offset, PositionEncoding encoding) const;
  Range rangeOf(std::size_t start, std::size_t end, PositionEncoding encoding) const;
  // The offset a position names, kept within its line; a line past the last gives the end.
  std::size_t offsetOf(Position position, PositionEncoding encoding) const;

  // Replaces the text of the range (a whole text when range is absent) with UTF-8 text.
  void replace(const Range& range, std::string_view utf8, PositionEncoding encoding);

 private:
  void index();
  // Bytes of the UTF-8 text from the start of the line to the character count.
  std::size_t utf8Offset(std::size_t line, std::size_t characters) const;
  // Characters of the line up to a position in the client's units.
  std::size_t charactersTo(std::size_t line, std::uint32_t units, PositionEncoding encoding) const;

  std::string utf8_, cp437_;
  std::vector<std::size_t> lineStarts_;      // in cp437_
  std::vector<std::size_t> utf8LineStarts_;  // in utf8_
};

}  // namespace varnel::lsp
