// An instruction line into its words: the code word, then a value word for each operand
// (A, B, D in this order) whose form has one.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "asm/instruction_names.h"
#include "asm/state.h"

namespace varnel::assembler {

// The instruction whose operation is the field, with the rest of its fields read by NextField:
// condition and flag selector when written, then the operands by the operation's group. Error 1
// for a field that is no operation, 2 (unless an error is set) for an operand refused.
void AssembleInstruction(AsmState& s, std::string_view mnemonic);

bool ParseOperation(AsmState& s, std::string_view field);
bool ParseCondition(AsmState& s, std::string_view field);
bool ParseFlags(AsmState& s, std::string_view field);
bool ParseFirstOperand(AsmState& s, std::string_view field);
bool ParseSecondOperand(AsmState& s, std::string_view field);
bool ParseDestination(AsmState& s, std::string_view field);

// 1, 2 or 3: how missing operands are filled in, by the operation in word 1 of LineWords.
int OperandGroup(const AsmState& s);

// Views of the fields given, or of static texts.
struct GroupOperands {
  std::string_view Second;
  std::string_view Destination;
};

// The texts for the second operand and the destination from the operand fields as written
// (empty when the line has no more): group 1 leaves a missing second operand empty (which
// fails) and uses "=" as destination; group 2 makes B "-" and D the last field written;
// group 3 takes the first field for B when there is no second, and "=" for D; three fields
// are taken as they stand.
GroupOperands SubstituteOperands(int group, std::string_view first, std::string_view second,
                                 std::string_view third);

}  // namespace varnel::assembler
