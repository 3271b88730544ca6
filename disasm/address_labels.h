// The labels that the words of the relocation table refer to, and the expression each such word
// is written as, so that the assembler marks it for relocation again with the same value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "disasm/statements.h"

namespace varnel::disassembler {

class AddressLabels {
 public:
  // Labels for the addresses that the relocated words hold: a label at the address where a
  // statement or the data section's words can begin there, else at the start of the statement
  // it lies in; an address beyond the program refers to the first statement.
  AddressLabels(const std::vector<Statement>& statements, std::size_t codeWords,
                std::uint16_t dataWords, std::span<const std::uint16_t> addresses);

  bool isLabelled(std::size_t address) const {
    return address < labelled_.size() && labelled_[address];
  }
  // The label, or the label plus "+$" and the offset.
  std::string expression(std::uint16_t address) const;

 private:
  struct Place {
    std::uint16_t label;
    std::uint16_t offset;
  };
  Place placeOf(std::uint16_t address) const;

  std::vector<std::size_t> starts_;  // of the statements, ascending
  std::size_t codeWords_;
  std::size_t dataEnd_;         // code and data section
  std::vector<bool> labelled_;  // by address
};

// "L" and four hexadecimal digits: no name of the language has this form.
std::string LabelName(std::uint16_t address);

}  // namespace varnel::disassembler
