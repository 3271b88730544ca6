/*
 * Splits a code word into its bit fields and writes the result back as assembler text.
 * DecodeCodeWord fills an Instruction without looking at the words that follow; ValueWordCount
 * then tells how many of those belong to it. AppendInstructionText spells each operand in full
 * first, and OperandFields compares those spellings to choose which ones reach the line.
 */
#include "disasm/instruction.h"

#include <string_view>

#include "asm/code_word.h"
#include "asm/instruction_names.h"

namespace varnel::disassembler {

namespace {

using assembler::BitsOf;
using assembler::Slot;

constexpr std::array<Slot, 3> Slots = {Slot::A, Slot::B, Slot::D};

// Mode 01 depends on the slot: for D it means "=" and takes no value word, for A and B an
// immediate value. With prefixes not allowed, both prefix flags stay false whatever the word's
// bits hold.
Operand DecodeOperand(std::uint16_t word, Slot slot, bool prefixesAllowed) {
  const assembler::SlotBits bits = BitsOf(slot);
  Operand operand;
  switch ((word >> bits.ModeShift) & assembler::ModeMask) {
    case 0:
      operand.form = OperandForm::Implicit;
      break;
    case 1:
      operand.form = slot == Slot::D ? OperandForm::Same : OperandForm::Immediate;
      break;
    case 2:
      operand.form = OperandForm::Direct;
      break;
    default:
      operand.form = OperandForm::Indirect;
  }
  if (prefixesAllowed) {
    operand.complement = (word & bits.Complement) != 0;
    operand.indirect = (word & bits.Indirect) != 0;
  }
  return operand;
}

std::string_view ImplicitText(Slot slot) {
  switch (slot) {
    case Slot::A:
      return "#1";
    case Slot::B:
      return "#0";
    default:
      return "-";
  }
}

std::string OperandText(const Operand& operand, Slot slot, std::string_view value) {
  std::string text;
  if (operand.complement) text += '~';
  if (operand.indirect) text += '@';
  switch (operand.form) {
    case OperandForm::Implicit:
      return text.append(ImplicitText(slot));
    case OperandForm::Immediate:
      return text.append("#").append(value);
    case OperandForm::Same:
      return text.append("=");
    case OperandForm::Direct:
      return text.append(value);
    default:
      return text.append("(").append(value).append(")");
  }
}

// The operands to write (indices of A, B, D), by the group's rules for fields left out. A
// destination left out is "=" without prefixes, a second operand left out "-".
struct Fields {
  std::array<std::size_t, 3> slots;
  std::size_t count;
};

// Comparing finished texts makes prefixes count: "~=" differs from "=", so such a destination is
// written. In the default group, A "($0003)", B "($0003)" and D "=" shrink to the single operand
// "($0003)".
Fields OperandFields(const Instruction& instruction, const std::array<std::string, 3>& texts) {
  const auto& [a, b, d] = texts;
  switch (assembler::OperandGroups[instruction.operation]) {
    case 1:
      if (d == "=") return {{0, 1}, 2};
      break;
    case 2:
      if (instruction.operands[1].form == OperandForm::Implicit) {
        if (d == a) return {{0}, 1};
        return {{0, 2}, 2};
      }
      break;
    default:
      if (d == "=") {
        if (b == a) return {{0}, 1};
        return {{0, 1}, 2};
      }
  }
  return {{0, 1, 2}, 3};
}

}  // namespace

Instruction DecodeCodeWord(std::uint16_t word) {
  Instruction instruction;
  instruction.operation = word & assembler::OperationMask;
  const bool unconditional = (word & assembler::UnconditionalBit) != 0;
  // The condition is read only when the unconditional bit is clear. The same test decides below
  // whether the operands may carry prefixes, so a decoded instruction has one or the other, never
  // both.
  if (!unconditional) instruction.condition = word >> assembler::ConditionShift;
  instruction.setsFlags = (word & assembler::FlagBit) != 0;
  for (std::size_t i = 0; i < Slots.size(); ++i) {
    instruction.operands[i] = DecodeOperand(word, Slots[i], unconditional);
  }
  return instruction;
}

bool HasValueWord(OperandForm form) {
  return form == OperandForm::Immediate || form == OperandForm::Direct ||
         form == OperandForm::Indirect;
}

std::size_t ValueWordCount(const Instruction& instruction) {
  std::size_t count = 0;
  for (const Operand& operand : instruction.operands) count += HasValueWord(operand.form);
  return count;
}

void AppendInstructionText(std::string& text, const Instruction& instruction,
                           std::span<const std::string> values) {
  std::array<std::string, 3> operands;
  std::size_t next = 0;
  for (std::size_t i = 0; i < Slots.size(); ++i) {
    const Operand& operand = instruction.operands[i];
    // next moves on only for operands that own a value word: with A immediate, B implicit and D
    // direct, values[0] goes to A and values[1] to D. values must therefore hold at least
    // ValueWordCount entries.
    const std::string_view value =
        HasValueWord(operand.form) ? std::string_view(values[next++]) : std::string_view();
    operands[i] = OperandText(operand, Slots[i], value);
  }
  text.append(assembler::OperationNames[instruction.operation]);
  if (instruction.condition) {
    text.append(" ").append(assembler::ConditionNames[*instruction.condition]);
  }
  if (instruction.setsFlags) text.append(" ").append(assembler::FlagNames[1]);
  const Fields fields = OperandFields(instruction, operands);
  for (std::size_t i = 0; i < fields.count; ++i) {
    text.append(i == 0 ? " " : ", ").append(operands[fields.slots[i]]);
  }
}

}  // namespace varnel::disassembler
