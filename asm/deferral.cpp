#include "asm/deferral.h"

#include <cstdint>

#include "asm/errors.h"
#include "asm/evaluate.h"
#include "asm/lists.h"

namespace varnel::assembler {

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
  if (s.Deferred) {
    const auto target = static_cast<std::uint16_t>(s.LocationCounter + s.LineWordCount);
    if (FixupRecord* fixup = AddFixup(s, s.LocationCounter, target)) {
      SetFixupText(s, *fixup, QualifyLocals(s, operandText));
    }
  }
  ++s.LineWordCount;
}

bool EvaluateOperandWord(AsmState& s, std::string_view expression, std::string_view operandText) {
  if (!EvaluateNextWord(s, expression)) return false;
  KeepNextWord(s, operandText);
  return true;
}

}  // namespace varnel::assembler
