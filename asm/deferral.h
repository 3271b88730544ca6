// The deferral protocol for an operand that becomes the next word of the line: the word
// holds the value known now, and a fixup records the operand when the value is not final.
#pragma once

#include <string_view>

#include "asm/state.h"

namespace varnel::assembler {

// Clears Deferred and evaluates the expression into the next free word of LineWords.
// False when the expression is not valid; the word is not counted yet.
bool EvaluateNextWord(AsmState& s, std::string_view expression);

// Counts the word just evaluated; when Deferred is set, first records a fixup for it with
// the operand text, locals qualified. Error 19 when the fixup or the word finds no room.
void KeepNextWord(AsmState& s, std::string_view operandText);

// Both steps, for an operand that is one expression; false (nothing counted) when invalid.
bool EvaluateOperandWord(AsmState& s, std::string_view expression, std::string_view operandText);

}  // namespace varnel::assembler
