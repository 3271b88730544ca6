// An instruction line into its words.
#pragma once

#include <string>

#include "asm/state.h"

bool ParseOperation(AsmState& s, const std::string& field);
bool ParseCondition(AsmState& s, const std::string& field);
bool ParseFlags(AsmState& s, const std::string& field);
bool ParseFirstOperand(AsmState& s, const std::string& field);
bool ParseSecondOperand(AsmState& s, const std::string& field);
bool ParseDestination(AsmState& s, const std::string& field);

// 1, 2 or 3: how missing operands are filled in, by the operation in word 1 of LineWords.
int OperandGroup(const AsmState& s);
