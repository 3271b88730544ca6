// The code image cut into statements: instructions where a code word and its value words can
// stand as one, single words (DW) elsewhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace varnel::disassembler {

struct Statement {
  std::size_t start = 0;  // index of its first word in the image
  std::size_t words = 1;
  bool instruction = false;
};

// From the first word on, each word starts an instruction unless the relocation table marks it
// (a code word never holds an address) or its value words would run past the image.
std::vector<Statement> SplitStatements(std::span<const std::uint16_t> code,
                                       const std::vector<bool>& relocated);

}  // namespace varnel::disassembler
