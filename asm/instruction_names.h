// The words of an instruction line: operations, conditions and flag selectors.
#pragma once

#include <array>
#include <string_view>

namespace varnel::assembler {

// The 16 ALU operations; an operation's code is its index.
constexpr std::array<std::string_view, 16> OperationNames = {
    "ADD",  "NOR", "ROR", "ROL", "SUB",  "AND", "RORC", "ROLC",
    "ADDC", "EOR", "ASR", "ASL", "SUBC", "OR",  "LSR",  "BSWP"};

// The 17 conditions; a condition's code is its index, TR (the last) means none.
constexpr std::array<std::string_view, 17> ConditionNames = {"ME", "PE", "HI", "LS", "CC", "CS",
                                                             "NE", "EQ", "VC", "VS", "PL", "MI",
                                                             "GE", "LT", "GT", "LE", "TR"};

constexpr std::array<std::string_view, 2> FlagNames = {"HF", "SF"};

}  // namespace varnel::assembler
