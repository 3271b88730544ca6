// A listed cell of a word that has a fixup: where FinishListing writes its final value.
#pragma once

#include <cstdint>

namespace varnel::assembler {

struct ListedCell {
  std::int64_t Offset = 0;  // in the listing file
  std::uint16_t Address = 0;
};

}  // namespace varnel::assembler
