/*
 * Turns the state of a run into the results its caller gets: the error with its place, and the
 * defined symbols. The state holds the place of an error as a byte offset, and one counter turns
 * it into line and column, fed either chunk by chunk from a file or with a whole text at once.
 */
#include "asm/outcome.h"

#include <algorithm>
#include <limits>

#include "asm/errors.h"
#include "platform/buffered_file.h"

namespace varnel::assembler {

namespace {

// Counts lines and columns over the chunks of a text, up to an offset.
class PositionCounter {
 public:
  explicit PositionCounter(std::int64_t offset) : offset_(offset) {}
  bool done() const { return consumed_ >= offset_; }
  // Counts what of the chunk lies before the offset; gives how many bytes that was.
  std::size_t count(std::string_view chunk) {
    // Cuts the chunk to the bytes still before the offset: with offset 10 and 8 bytes consumed, a
    // chunk of 5 is cut to 2.
    chunk = chunk.substr(
        0, static_cast<std::size_t>(std::min<std::int64_t>(offset_ - consumed_, chunk.size())));
    for (std::size_t i = 0; i < chunk.size(); ++i) {
      if (chunk[i] == '\n') {
        ++position_.Line;
        // Line starts are counted from the beginning of the whole text, not of the chunk, so a
        // line may span several chunks.
        lineStart_ = consumed_ + static_cast<std::int64_t>(i) + 1;
      }
    }
    consumed_ += static_cast<std::int64_t>(chunk.size());
    return chunk.size();
  }
  FilePosition position() const { return {position_.Line, consumed_ - lineStart_ + 1}; }

 private:
  std::int64_t offset_;
  FilePosition position_;
  std::int64_t lineStart_ = 0;
  std::int64_t consumed_ = 0;
};

}  // namespace

FilePosition PositionInFile(const std::string& fileName, std::int64_t offset) {
  varnel::BufferedFile file;
  if (!file.open(fileName, varnel::BufferedFile::Mode::Read)) return {};
  PositionCounter counter(offset);
  while (!counter.done()) {
    const std::string_view chunk = file.peek();
    // Without this stop, an offset past the end of the file would keep the loop running on empty
    // chunks.
    if (chunk.empty()) break;
    file.skip(counter.count(chunk));
  }
  return counter.position();
}

FilePosition PositionInText(std::string_view text, std::int64_t offset) {
  PositionCounter counter(offset);
  counter.count(text);
  return counter.position();
}

std::vector<AsmSymbol> SymbolsOf(AsmState& s) {
  std::vector<AsmSymbol> symbols;
  for (std::size_t i = 0; i < s.LabelList.count(); ++i) {
    const LabelRecord& label = s.LabelList[i];
    if (!label.Defined) continue;
    // Data labels are placed behind the code only by a run that reached its end unhurt.
    symbols.push_back({std::string(label.Name()), label.Value, label.IsAddress,
                       label.InData && s.ErrorCode != ErrNone});
  }
  return symbols;
}

namespace {

// Positions are counted in 64 bits; a count too large for an int becomes the largest int.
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
  // After a missing include the range, and so the line and column below, refer to the main file,
  // while FileName still names the current one.
  outcome.RangeFileName = s.IncludeMissing ? s.MainFileName : s.CurrentFileName;
  outcome.ErrorStart = s.ErrorStart;
  outcome.ErrorEnd = s.ErrorEnd;
  if (s.ErrorCode != ErrNone) {
    // A text held in Sources is preferred to the file on disk, which is read only when Sources has
    // none under that name.
    const std::string* text = s.Sources ? s.Sources->textOf(outcome.RangeFileName) : nullptr;
    const FilePosition at = text ? PositionInText(*text, s.ErrorStart)
                                 : PositionInFile(outcome.RangeFileName, s.ErrorStart);
    outcome.Line = Clamped(at.Line);
    outcome.Column = Clamped(at.Column);
  }
  return outcome;
}

}  // namespace varnel::assembler
