/*
 * Turns the addresses held by relocated words into label positions. The constructor sends each one
 * through placeOf and marks the resulting label; expression takes the same path later, so for an
 * address given to the constructor it names a label that was marked.
 */
#include "disasm/address_labels.h"

#include <algorithm>

#include "asm/text.h"

namespace varnel::disassembler {

constexpr std::size_t AddressCount = 0x10000;

AddressLabels::AddressLabels(const std::vector<Statement>& statements, std::size_t codeWords,
                             std::uint16_t dataWords, std::span<const std::uint16_t> addresses)
    : codeWords_(codeWords), dataEnd_(codeWords + dataWords), labelled_(AddressCount, false) {
  starts_.reserve(statements.size());
  for (const Statement& statement : statements) starts_.push_back(statement.start);
  for (std::uint16_t address : addresses) labelled_[placeOf(address).label] = true;
}

AddressLabels::Place AddressLabels::placeOf(std::uint16_t address) const {
  if (address < codeWords_) {
    // The last start not above the address: with starts 0, 3 and 4, address 2 gives label 0 and
    // offset 2. Stepping back needs a statement that starts at 0.
    const std::size_t start = *(std::upper_bound(starts_.begin(), starts_.end(), address) - 1);
    return {static_cast<std::uint16_t>(start), static_cast<std::uint16_t>(address - start)};
  }
  if (address < dataEnd_) return {address, 0};
  return {0, address};
}

std::string AddressLabels::expression(std::uint16_t address) const {
  const Place place = placeOf(address);
  std::string text = LabelName(place.label);
  if (place.offset != 0) text.append("+$").append(assembler::HexWord(place.offset));
  return text;
}

std::string LabelName(std::uint16_t address) {
  return "L" + assembler::HexWord(address);
}

}  // namespace varnel::disassembler
