// A code word decoded into operation, condition or prefixes, flag and the forms of its three
// operands, and the one spelling in which the assembler's syntax writes it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace varnel::disassembler {

enum class OperandForm {
  Implicit,   // mode 00: "#1" for A, "#0" for B, "-" for D; no value word
  Immediate,  // mode 01 of A and B: "#" and the value word
  Same,       // mode 01 of D: "="; no value word
  Direct,     // mode 10: the value word
  Indirect,   // mode 11: the value word in parentheses
};

struct Operand {
  OperandForm form = OperandForm::Implicit;
  bool complement = false;  // "~"
  bool indirect = false;    // "@"
};

struct Instruction {
  int operation = 0;
  std::optional<int> condition;     // none: unconditional
  bool setsFlags = false;           // SF
  std::array<Operand, 3> operands;  // A, B, D
};

Instruction DecodeCodeWord(std::uint16_t word);

bool HasValueWord(OperandForm form);

// The value words that follow the code word: one for each operand whose form has one.
std::size_t ValueWordCount(const Instruction& instruction);

// Appends the line's statement: operation, condition, flag and the operands, the value words
// written as the texts given (one for each value word, in the order A, B, D). Operands that the
// operation's group fills in alike are left out: a destination "=" after A and B, a second operand
// "-" and a destination like A for ROR and its kind, a second operand like A and a destination "="
// for BSWP.
void AppendInstructionText(std::string& text, const Instruction& instruction,
                           std::span<const std::string> values);

}  // namespace varnel::disassembler
