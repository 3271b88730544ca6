// The agreed run interface on top of the assembler's present one, until asm/ provides it.
#include "ide/asm_interface_pending.h"

#include <string>

#include "asm/assemble.h"
#include "asm/errors.h"

namespace varnel {

namespace {

// Runs the assembler and turns the text it writes at screen rows into separate progress calls.
// Assemble wraps the caller's sink in a Forward, whose WriteText picks the call by row and reads
// names, percentages and free memory back out of the text; the final state then fills an
// AsmOutcome.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Rounds up, so a single filled cell already counts: at a width of 30, one cell gives (100 + 29) /
// 30 = 4 percent.
int BarPercent(std::string_view bar) {
  int filled = 0;
  for (char c : bar) filled += c == '\xB1';
  return filled == ProgressBarWidth ? 100
                                    : (filled * 100 + ProgressBarWidth - 1) / ProgressBarWidth;
}

struct Forward : ::ProgressSink {
  explicit Forward(varnel::ProgressSink& to) : sink(to) {}
  void WriteText(int, int row, std::string_view text, int) override {
    switch (row) {
      case MainFileRow:
        sink.MainFile(Trimmed(text));
        break;
      case CurrentFileRow:
        sink.CurrentFile(Trimmed(text));
        break;
      case MainBarRow:
        sink.MainProgress(ProgressPhase::Lines, BarPercent(text));
        break;
      case IncludeBarRow:
        // A blank bar row means the include file has ended, not that it stands at 0 percent.
        if (Trimmed(text).empty())
          sink.IncludeEnded();
        else
          sink.IncludeProgress(BarPercent(text));
        break;
      case MemoryRow:
        // std::stoul skips leading spaces but throws when the row holds no number.
        sink.FreeMemory(std::stoul(std::string(text)));
        break;
    }
  }
  bool Shown() const override { return sink.Shown(); }
  varnel::ProgressSink& sink;
};

}  // namespace

AsmOutcome Assemble(const AsmOptions& options, ProgressSink& progress, KeyPoll& keys) {
  // One state serves all calls, so a run must finish before the next one starts.
  static AsmState state;
  Forward forward(progress);
  ::Assemble(state, options.FileName, options.ListingWanted, forward, keys);
  AsmOutcome outcome;
  outcome.ErrorCode = state.ErrorCode;
  outcome.Message = std::string(ErrorMessage(state.ErrorCode));
  outcome.Detail = state.ErrorDetail;
  outcome.FileName = state.CurrentFileName;
  outcome.ErrorStart = state.ErrorStart;
  outcome.ErrorEnd = state.ErrorEnd;
  return outcome;
}

}  // namespace varnel
