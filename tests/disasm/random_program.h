// Random assembler sources for the disassembler's round trips: labels used before and after
// their lines, local labels, every operand form with and without prefixes, conditions and flags,
// words, bytes, blocks, a data section, macros and, for a fixed-origin program, ORIGIN.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "asm/code_word.h"
#include "asm/instruction_names.h"

namespace varnel::test {

// Each draw comes from one generator, so within one build a seed and the same calls give the same
// programs again. The choices are limited so that each name used has a line that defines it.
class RandomProgram {
 public:
  explicit RandomProgram(unsigned seed) : rng_(seed) {}

  // About `lines` statements; with ORIGIN when fixed.
  std::string generate(bool fixed, int lines) {
    // The label counts must be drawn before any statement is, because address() chooses among
    // them, also for labels whose lines come later.
    text_.clear();
    routines_ = below(6) + 1;
    dataLabels_ = chance(50) ? below(3) + 1 : 0;
    if (fixed) line("ORIGIN $" + hex(static_cast<unsigned>(below(0x4000) + 1)));
    line("EQU K1 " + std::to_string(below(1000)));
    line("EQU K2 $" + hex(static_cast<unsigned>(below(0x10000))));
    line("MACRO PAIR");
    line("ADD %C %F %1, %2");
    line("DW %2");
    line("ENDM");
    line("MACRO WAIT NE");
    // A program may call WAIT many times, so this local label is written by each expansion.
    line(".W: SUB %C #1, #0, -");
    line("ADD %C .W, #0, -");
    line("ENDM");
    // The added 1 keeps the count above zero, which below() needs: 3 lines over 6 routines still
    // give one statement each. 100 lines over 6 give 17 each, 102 in all.
    const int perRoutine = lines / routines_ + 1;
    // Counts in the member, since routine() takes the number of its label from it.
    for (routine_ = 1; routine_ <= routines_; ++routine_) routine(perRoutine);
    if (dataLabels_ > 0) dataSection();
    if (fixed && chance(30)) {
      // Moves the origin forward by 1 to 5 words, leaving a gap before the last line.
      line("ORIGIN *+" + std::to_string(below(5) + 1));
      line("DW G1, K1");
    }
    return text_;
  }

 private:
  // Gives 0 to n - 1; n must be at least 1, or the range is empty.
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool chance(int percent) { return below(100) < percent; }
  template <typename T>
  const T& pick(const std::vector<T>& items) {
    return items[static_cast<std::size_t>(below(static_cast<int>(items.size())))];
  }

  static std::string hex(unsigned value) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    // Tests at the end so that 0 gives "0". Digits come lowest first and go in front: 74 gives A,
    // then 4A.
    do {
      text.insert(text.begin(), digits[value % 16]);
      value /= 16;
    } while (value != 0);
    return text;
  }

  void line(const std::string& line) { text_ += line + "\r\n"; }

  void routine(int statements) {
    // Chosen in advance, so that each routine defines .L exactly once and any of its statements
    // can use it.
    const int local = below(statements);
    line("G" + std::to_string(routine_) + ":");
    for (int i = 0; i < statements; ++i) {
      std::string label = i == local ? ".L: " : "";
      line(label + statement());
    }
  }

  void dataSection() {
    line("DATA");
    for (int i = 1; i <= dataLabels_; ++i) {
      line("D" + std::to_string(i) + ": BW " + std::to_string(below(20) + 1));
    }
    if (chance(50)) line("BW 3");
    // Returns to the code section, so that code also follows the data.
    line("CODE");
    line(statement());
  }

  // A label of the program (any routine's, so used before or after its line), a local label of
  // this routine, a data label or "*".
  std::string address() {
    // One draw decides: five in ten a routine, two .L, one a data label. Without data labels that
    // last share goes to "*".
    const int kind = below(10);
    if (kind < 5) return "G" + std::to_string(below(routines_) + 1);
    if (kind < 7) return ".L";
    if (kind < 8 && dataLabels_ > 0) return "D" + std::to_string(below(dataLabels_) + 1);
    return "*";
  }

  std::string expression() {
    switch (below(8)) {
      case 0:
        // Stays within 16 bits; 0 to 4463 come up twice as often as the rest.
        return std::to_string(below(70000) % 65536);
      case 1:
        return "$" + hex(static_cast<unsigned>(below(0x10000)));
      case 2:
        return pick<std::string>({"K1", "K2", "K1+3", "K2-K1"});
      case 3:
        return address() + "+" + std::to_string(below(40));
      case 4:
        // Never negative, as G1 is the first routine.
        return "G" + std::to_string(below(routines_) + 1) + "-G1";
      default:
        return address();
    }
  }

  std::string prefixText(bool allowed) {
    if (!allowed) return "";
    // The repeated empty strings leave half of the operands without a prefix.
    return pick<std::string>({"", "", "", "~", "@", "~@"});
  }

  std::string firstOperand(bool prefixes) {
    const std::string prefix = prefixText(prefixes);
    // The whole list is built before one item is picked, so the expressions that are not used also
    // advance the generator.
    return prefix + pick<std::string>(
                        {"-", "#1", "#" + expression(), expression(), "(" + expression() + ")"});
  }
  std::string secondOperand() {
    return pick<std::string>(
        {"-", "#0", "#" + expression(), expression(), "(" + expression() + ")"});
  }
  std::string destination(bool prefixes) {
    const std::string prefix = prefixText(prefixes);
    return prefix + pick<std::string>({"-", "=", expression(), "(" + expression() + ")"});
  }
  // Written once, read as A and as the operand the group fills in from it.
  std::string sharedOperand(int group, bool prefixes) {
    // This group may share an immediate value but gets no prefix, even where prefixes are allowed.
    if (group == 3) {
      return pick<std::string>({"-", "#" + expression(), expression(), "(" + expression() + ")"});
    }
    return prefixText(prefixes) + pick<std::string>({"-", expression(), "(" + expression() + ")"});
  }

  std::string instruction() {
    const int operation = below(16);
    const int group = assembler::OperandGroups[operation];
    std::string line(assembler::OperationNames[operation]);
    bool prefixes = true;
    // A condition rules out operand prefixes for the whole instruction. TR, written in about 7 of
    // 100 cases, leaves them allowed.
    if (chance(30)) {
      line += " " + std::string(assembler::ConditionNames[below(16)]);
      prefixes = false;
    } else if (chance(10)) {
      line += " TR";
    }
    if (chance(30)) line += chance(75) ? " SF" : " HF";
    // Group 1 is never written with a single operand; the others have one to three.
    const int fields = group == 1 ? below(2) + 2 : below(3) + 1;
    if (fields == 1) return line + " " + sharedOperand(group, prefixes);
    line += " " + firstOperand(prefixes) + ", ";
    if (fields == 3) return line + secondOperand() + ", " + destination(prefixes);
    // The second of two operands is the destination in group 2, but the second source in the
    // others.
    return line + (group == 2 ? destination(prefixes) : secondOperand());
  }

  std::string statement() {
    // Seven of the twelve draws give an instruction.
    switch (below(12)) {
      case 0:
        return "DW " + expression() + ", " + expression() + ", \"Ab\"";
      case 1:
        return "DB \"Text\", " + std::to_string(below(256)) + ", 0";
      case 2:
        return "BW " + std::to_string(below(4) + 1) +
               (chance(50) ? ", $" + hex(below(0x10000)) : "");
      case 3:
        return "PAIR " + expression() + ", " + expression();
      case 4:
        return chance(50) ? "WAIT" : "WAIT EQ";
      default:
        return instruction();
    }
  }

  // Not reset by generate(), so a second call continues the sequence and gives another program.
  std::mt19937 rng_;
  std::string text_;
  int routines_ = 1;
  int routine_ = 1;
  // Zero means that the program has no data section.
  int dataLabels_ = 0;
};

}  // namespace varnel::test
