/*
 * Settles the label values once all lines are read, then evaluates each deferred operand again and
 * stores the result in the code image. Labels must be moved first, since the evaluation reads
 * their values.
 */
#include "asm/fixups.h"

#include <algorithm>

#include "asm/code_image.h"
#include "asm/errors.h"
#include "asm/evaluate.h"

namespace varnel::assembler {

namespace {

constexpr std::size_t ProgressFixupRhythm = 20;

// Newest first: the newest undefined label is the one reported, and the walk ends behind it.
void CheckAndMoveLabels(AsmState& s) {
  if (s.ErrorCode != ErrNone) return;
  const std::uint16_t dataStart = s.LocationCounter;
  for (LabelRecord& label : s.LabelList) {
    // Data labels hold offsets until here: offset 4 with code ending at $0100 becomes $0104, cut
    // to 16 bits.
    if (label.InData) label.Value = static_cast<std::uint16_t>(label.Value + dataStart);
    if (!label.Defined) {
      s.ErrorDetail = label.Name();
      SetError(s, ErrUndefinedLabel);
      return;
    }
  }
}

// A text the line accepted but the deferred grammar refuses keeps its word as it was.
void ResolveOne(AsmState& s, FixupRecord& fixup) {
  std::uint16_t value = 0;
  EvaluationBuffer buffer;
  if (!EvaluateDeferred(s, EvaluationText(fixup.Text, buffer), fixup, value)) {
    // An error already set, perhaps by this evaluation, keeps its code and detail.
    if (s.ErrorCode == ErrNone) {
      SetError(s, ErrParameterExpected);
      s.ErrorDetail = ": " + fixup.Text;
    }
    return;
  }
  if (FitsCodeImage(s, fixup.Target, 1)) s.CodeImage[CodeIndex(s, fixup.Target)] = value;
}

}  // namespace

std::string_view EvaluationText(std::string_view text, EvaluationBuffer& buffer) {
  static constexpr std::array<bool, 256> isMark = [] {
    std::array<bool, 256> marks{};
    for (const unsigned char c : std::string_view("#()@~")) marks[c] = true;
    return marks;
  }();
  // Cutting to the buffer's size keeps the copy in bounds. "#(LABEL+2)" comes out as "LABEL+2",
  // and the returned view is valid only as long as the caller's buffer.
  text = text.substr(0, buffer.size());
  char* const end = std::copy_if(text.begin(), text.end(), buffer.begin(),
                                 [](char c) { return !isMark[static_cast<unsigned char>(c)]; });
  return {buffer.data(), static_cast<std::size_t>(end - buffer.data())};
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
  // The loop reports only at multiples of 20, so this covers a remainder or an empty list.
  progress.mainProgress(ProgressPhase::Fixups, 100);
}

}  // namespace varnel::assembler
