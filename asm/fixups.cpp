#include "asm/fixups.h"

#include <algorithm>

#include "asm/code_image.h"
#include "asm/errors.h"
#include "asm/evaluate.h"

namespace varnel::assembler {

namespace {

constexpr std::size_t ProgressFixupRhythm = 20;

void CheckAndMoveLabels(AsmState& s) {
  for (LabelRecord& label : s.LabelList) {
    if (s.ErrorCode != ErrNone) break;
    if (!label.Defined) {
      s.ErrorDetail = label.Name();
      SetError(s, ErrUndefinedLabel);
    }
    if (label.InData) label.Value = static_cast<std::uint16_t>(label.Value + s.LocationCounter);
  }
}

// A text the line accepted but the deferred grammar refuses keeps its word as it was.
void ResolveOne(AsmState& s, FixupRecord& fixup) {
  std::uint16_t value = 0;
  if (!EvaluateDeferred(s, EvaluationText(fixup.Text), fixup, value)) {
    if (s.ErrorCode == ErrNone) {
      SetError(s, ErrParameterExpected);
      s.ErrorDetail = ": " + fixup.Text;
    }
    return;
  }
  if (FitsCodeImage(s, fixup.Target, 1)) s.CodeImage[CodeIndex(s, fixup.Target)] = value;
}

}  // namespace

std::string EvaluationText(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  std::copy_if(text.begin(), text.end(), std::back_inserter(result),
               [](char c) { return c != '#' && c != '(' && c != ')' && c != '@' && c != '~'; });
  return result;
}

void ResolveFixups(AsmState& s, ProgressSink& progress) {
  CheckAndMoveLabels(s);
  const std::size_t total = s.FixupList.count();
  std::size_t n = 0;
  for (FixupRecord& fixup : s.FixupList) {
    ResolveOne(s, fixup);
    if (++n % ProgressFixupRhythm == 0) {
      progress.mainProgress(ProgressPhase::Fixups, Percent(static_cast<std::int64_t>(n),
                                                           static_cast<std::int64_t>(total)));
    }
  }
  progress.mainProgress(ProgressPhase::Fixups, 100);
}

}  // namespace varnel::assembler
