#include "asm/deferral.h"

#include <cstdint>

#include "asm/errors.h"
#include "asm/evaluate.h"
#include "asm/lists.h"

namespace varnel::assembler {

namespace {

// Kept out of line: most words need no fixup, and their count should not pay for this.
[[gnu::noinline]] void RecordFixup(AsmState& s, std::string_view operandText) {
  const auto target = static_cast<std::uint16_t>(s.LocationCounter + s.LineWordCount);
  FixupRecord* fixup = AddFixup(s, s.LocationCounter, target);
  if (!fixup) return;
  // A text without "." has no local name: it is kept as it stands, with no qualified copy.
  if (operandText.find('.') == std::string_view::npos) {
    SetFixupText(s, *fixup, operandText);
  } else {
    SetFixupText(s, *fixup, QualifyLocals(s, operandText));
  }
}

}  // namespace

bool EvaluateNextWord(AsmState& s, std::string_view expression) {
  s.Deferred = false;
  std::uint16_t overflow = 0;  // the line is full: KeepNextWord refuses the word
  std::uint16_t& word = s.LineWordCount < MaxLineWords ? s.LineWords[s.LineWordCount] : overflow;
  return Evaluate(s, expression, word);
}

void KeepNextWord(AsmState& s, std::string_view operandText) {
  if (s.LineWordCount >= MaxLineWords) {
    SetError(s, ErrOverflow);
    return;
  }
  if (s.Deferred) RecordFixup(s, operandText);
  ++s.LineWordCount;
}

bool EvaluateOperandWord(AsmState& s, std::string_view expression, std::string_view operandText) {
  if (!EvaluateNextWord(s, expression)) return false;
  KeepNextWord(s, operandText);
  return true;
}

}  // namespace varnel::assembler
