// The fields of an instruction's code word and how missing operands are filled in, shared by
// the encoder and the tools that read code words back.
#pragma once

#include <array>
#include <cstdint>

namespace varnel::assembler {

// The operand group of each operation (by code): 1 needs B and makes a missing D "=", 2 makes
// B "-" and a missing D the first operand, 3 makes a missing B the first operand and D "=".
constexpr std::array<int, 16> OperandGroups = {1, 1, 2, 2, 1, 1, 2, 2, 1, 1, 2, 2, 1, 1, 2, 3};

constexpr std::uint16_t OperationMask = 0xF;
constexpr std::uint16_t ModeMask = 3;  // of an operand, after its shift
constexpr std::uint16_t FlagBit = 1 << 10;
constexpr std::uint16_t UnconditionalBit = 1 << 11;
constexpr int ConditionShift = 12;

// The operands: the sources A and B and the destination D.
enum class Slot { A, B, D };

struct SlotBits {
  int ModeShift;
  std::uint16_t Complement;  // "~" prefix; 0 where no prefix is accepted
  std::uint16_t Indirect;    // "@" prefix
};

constexpr SlotBits BitsOf(Slot slot) {
  switch (slot) {
    case Slot::A:
      return {4, 1 << 15, 1 << 14};
    case Slot::B:
      return {6, 0, 0};
    default:
      return {8, 1 << 13, 1 << 12};
  }
}

}  // namespace varnel::assembler
