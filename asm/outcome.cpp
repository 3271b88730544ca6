#include "asm/outcome.h"

#include <algorithm>
#include <limits>

#include "asm/errors.h"
#include "platform/buffered_file.h"

namespace varnel::assembler {

FilePosition PositionInFile(const std::string& fileName, std::int64_t offset) {
  FilePosition position;
  varnel::BufferedFile file;
  if (!file.open(fileName, varnel::BufferedFile::Mode::Read)) return position;
  std::int64_t lineStart = 0;
  std::int64_t consumed = 0;
  while (consumed < offset) {
    std::string_view chunk = file.peek();
    if (chunk.empty()) break;
    chunk = chunk.substr(
        0, static_cast<std::size_t>(std::min<std::int64_t>(offset - consumed, chunk.size())));
    for (std::size_t i = 0; i < chunk.size(); ++i) {
      if (chunk[i] == '\n') {
        ++position.Line;
        lineStart = consumed + static_cast<std::int64_t>(i) + 1;
      }
    }
    file.skip(chunk.size());
    consumed += static_cast<std::int64_t>(chunk.size());
  }
  position.Column = consumed - lineStart + 1;
  return position;
}

namespace {

int Clamped(std::int64_t count) {
  return static_cast<int>(std::min<std::int64_t>(count, std::numeric_limits<int>::max()));
}

}  // namespace

AsmOutcome OutcomeOf(const AsmState& s) {
  AsmOutcome outcome;
  outcome.ErrorCode = s.ErrorCode;
  outcome.Message = ErrorMessage(s.ErrorCode);
  outcome.Detail = s.ErrorDetail;
  outcome.DetailFileName = s.ErrorFileName;
  outcome.FileName = s.CurrentFileName;
  outcome.RangeFileName = s.IncludeMissing ? s.MainFileName : s.CurrentFileName;
  outcome.ErrorStart = s.ErrorStart;
  outcome.ErrorEnd = s.ErrorEnd;
  if (s.ErrorCode != ErrNone) {
    const FilePosition at = PositionInFile(outcome.RangeFileName, s.ErrorStart);
    outcome.Line = Clamped(at.Line);
    outcome.Column = Clamped(at.Column);
  }
  return outcome;
}

}  // namespace varnel::assembler
