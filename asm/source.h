// Source lines and their fields.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "asm/state.h"

namespace varnel::assembler {

// Separators (tab, blank, comma) and the characters fields are made of (code page 437).
bool IsSeparator(unsigned char ch);
bool IsFieldChar(unsigned char ch);

// Opens the file of that full name as the current source (the text Sources holds for it, else
// the regular file) and sets FileSize; false when it cannot be read.
bool OpenSource(AsmState& s, const std::string& name);
void CloseSource(AsmState& s);
// Reading goes on at that offset of the current source; false when it cannot.
bool SeekSource(AsmState& s, std::int64_t offset);

// The next line into CurrentLine: from the body of CurrentMacro while it is set, else from
// SourceStream. A file line ends in CR LF (added when missing) and is cut at 255 characters.
void ReadLine(AsmState& s);

// Reads lines as ReadLine reads them, up to the first line with a field, at most `most` of them
// and no further than the end of the file. The lines without fields (blank lines, comments:
// the most common ones) are passed over as NextField would pass them and given to
// take(s, bytes, lengths) a run at a time: one after another in `bytes`, lengths[i] long (a
// line has at most 255 characters), in place where they lay whole in the bytes at hand (the
// view holds until the source is read again) and CurrentLine left as it was. A line with a
// field is left in CurrentLine, ScanPos moved up to its first field, for NextField.
struct LinesRead {
  std::size_t Count = 0;
  bool EndsInField = false;
};
using LinesTaker = void (*)(AsmState& s, std::string_view bytes,
                            std::span<const std::uint8_t> lengths);
LinesRead ReadLinesUpToFields(AsmState& s, std::size_t most, LinesTaker take);

// The next field of CurrentLine from ScanPos, upper-cased outside quotes; empty when none is
// left. For a file line, ErrorStart and ErrorEnd give its place in the file. The view lies in
// FieldText and holds until the next ReadLine.
std::string_view NextField(AsmState& s);

}  // namespace varnel::assembler
