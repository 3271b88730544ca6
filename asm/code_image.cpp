#include "asm/code_image.h"

#include <algorithm>

#include "asm/errors.h"

namespace varnel::assembler {

std::size_t CodeIndex(const AsmState& s, std::uint16_t address) {
  // Below Origin the index wraps: address 0xFF with Origin 0x100 gives 65535.
  return static_cast<std::uint16_t>(address - s.Origin);
}

bool FitsCodeImage(const AsmState& s, std::uint16_t address, std::size_t count) {
  return CodeIndex(s, address) + count <= s.CodeImage.size();
}

bool StoreWords(AsmState& s, std::uint16_t address, const std::uint16_t* words, std::size_t count) {
  if (!FitsCodeImage(s, address, count)) {
    SetError(s, ErrOverflow);
    return false;
  }
  std::copy(words, words + count, s.CodeImage.begin() + CodeIndex(s, address));
  return true;
}

}  // namespace varnel::assembler
