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

class RandomProgram {
 public:
  explicit RandomProgram(unsigned seed) : rng_(seed) {}

  // About `lines` statements; with ORIGIN when fixed.
  std::string Generate(bool fixed, int lines) {
    text_.clear();
    routines_ = Below(6) + 1;
    dataLabels_ = Chance(50) ? Below(3) + 1 : 0;
    if (fixed) Line("ORIGIN $" + Hex(static_cast<unsigned>(Below(0x4000) + 1)));
    Line("EQU K1 " + std::to_string(Below(1000)));
    Line("EQU K2 $" + Hex(static_cast<unsigned>(Below(0x10000))));
    Line("MACRO PAIR");
    Line("ADD %C %F %1, %2");
    Line("DW %2");
    Line("ENDM");
    Line("MACRO WAIT NE");
    Line(".W: SUB %C #1, #0, -");
    Line("ADD %C .W, #0, -");
    Line("ENDM");
    const int perRoutine = lines / routines_ + 1;
    for (routine_ = 1; routine_ <= routines_; ++routine_) Routine(perRoutine);
    if (dataLabels_ > 0) DataSection();
    if (fixed && Chance(30)) {
      Line("ORIGIN *+" + std::to_string(Below(5) + 1));
      Line("DW G1, K1");
    }
    return text_;
  }

 private:
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool Chance(int percent) { return Below(100) < percent; }
  template <typename T>
  const T& Pick(const std::vector<T>& items) {
    return items[static_cast<std::size_t>(Below(static_cast<int>(items.size())))];
  }

  static std::string Hex(unsigned value) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    do {
      text.insert(text.begin(), digits[value % 16]);
      value /= 16;
    } while (value != 0);
    return text;
  }

  void Line(const std::string& line) { text_ += line + "\r\n"; }

  void Routine(int statements) {
    const int local = Below(statements);
    Line("G" + std::to_string(routine_) + ":");
    for (int i = 0; i < statements; ++i) {
      std::string label = i == local ? ".L: " : "";
      Line(label + Statement());
    }
  }

  void DataSection() {
    Line("DATA");
    for (int i = 1; i <= dataLabels_; ++i) {
      Line("D" + std::to_string(i) + ": BW " + std::to_string(Below(20) + 1));
    }
    if (Chance(50)) Line("BW 3");
    Line("CODE");
    Line(Statement());
  }

  // A label of the program (any routine's, so used before or after its line), a local label of
  // this routine, a data label or "*".
  std::string Address() {
    const int kind = Below(10);
    if (kind < 5) return "G" + std::to_string(Below(routines_) + 1);
    if (kind < 7) return ".L";
    if (kind < 8 && dataLabels_ > 0) return "D" + std::to_string(Below(dataLabels_) + 1);
    return "*";
  }

  std::string Expression() {
    switch (Below(8)) {
      case 0:
        return std::to_string(Below(70000) % 65536);
      case 1:
        return "$" + Hex(static_cast<unsigned>(Below(0x10000)));
      case 2:
        return Pick<std::string>({"K1", "K2", "K1+3", "K2-K1"});
      case 3:
        return Address() + "+" + std::to_string(Below(40));
      case 4:
        return "G" + std::to_string(Below(routines_) + 1) + "-G1";
      default:
        return Address();
    }
  }

  std::string Prefixes(bool allowed) {
    if (!allowed) return "";
    return Pick<std::string>({"", "", "", "~", "@", "~@"});
  }

  std::string FirstOperand(bool prefixes) {
    const std::string prefix = Prefixes(prefixes);
    return prefix + Pick<std::string>(
                        {"-", "#1", "#" + Expression(), Expression(), "(" + Expression() + ")"});
  }
  std::string SecondOperand() {
    return Pick<std::string>(
        {"-", "#0", "#" + Expression(), Expression(), "(" + Expression() + ")"});
  }
  std::string Destination(bool prefixes) {
    const std::string prefix = Prefixes(prefixes);
    return prefix + Pick<std::string>({"-", "=", Expression(), "(" + Expression() + ")"});
  }
  // Written once, read as A and as the operand the group fills in from it.
  std::string SharedOperand(int group, bool prefixes) {
    if (group == 3) {
      return Pick<std::string>({"-", "#" + Expression(), Expression(), "(" + Expression() + ")"});
    }
    return Prefixes(prefixes) + Pick<std::string>({"-", Expression(), "(" + Expression() + ")"});
  }

  std::string Instruction() {
    const int operation = Below(16);
    const int group = assembler::OperandGroups[operation];
    std::string line(assembler::OperationNames[operation]);
    bool prefixes = true;
    if (Chance(30)) {
      line += " " + std::string(assembler::ConditionNames[Below(16)]);
      prefixes = false;
    } else if (Chance(10)) {
      line += " TR";
    }
    if (Chance(30)) line += Chance(75) ? " SF" : " HF";
    const int fields = group == 1 ? Below(2) + 2 : Below(3) + 1;
    if (fields == 1) return line + " " + SharedOperand(group, prefixes);
    line += " " + FirstOperand(prefixes) + ", ";
    if (fields == 3) return line + SecondOperand() + ", " + Destination(prefixes);
    return line + (group == 2 ? Destination(prefixes) : SecondOperand());
  }

  std::string Statement() {
    switch (Below(12)) {
      case 0:
        return "DW " + Expression() + ", " + Expression() + ", \"Ab\"";
      case 1:
        return "DB \"Text\", " + std::to_string(Below(256)) + ", 0";
      case 2:
        return "BW " + std::to_string(Below(4) + 1) +
               (Chance(50) ? ", $" + Hex(Below(0x10000)) : "");
      case 3:
        return "PAIR " + Expression() + ", " + Expression();
      case 4:
        return Chance(50) ? "WAIT" : "WAIT EQ";
      default:
        return Instruction();
    }
  }

  std::mt19937 rng_;
  std::string text_;
  int routines_ = 1;
  int routine_ = 1;
  int dataLabels_ = 0;
};

}  // namespace varnel::test
