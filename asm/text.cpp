/*
 * Small helpers that cut text to a limit, build fixed-width hexadecimal and padded fields, and
 * swap bytes; changing an extension is handed on.
 */
#include "asm/text.h"

#include "platform/file_names.h"

namespace varnel::assembler {

void CutText(std::string& text) {
  if (text.size() > MaxText) text.resize(MaxText);
}

std::string CutText(std::string_view text, std::size_t limit) {
  return std::string(text.substr(0, limit));
}

std::string HexWord(std::uint16_t value) {
  static constexpr char digits[] = "0123456789ABCDEF";
  return {digits[value >> 12], digits[(value >> 8) & 15], digits[(value >> 4) & 15],
          digits[value & 15]};
}

std::string PadRight(std::string_view text, std::size_t n) {
  std::string result(text.substr(0, n));
  // Only lengthens, since substr has already cut longer text.
  result.resize(n, ' ');
  return result;
}

// The shift works on a promoted int, so the cast must drop the higher bits: 0x1234 gives 0x123412,
// then 0x3412.
std::uint16_t SwapWord(std::uint16_t value) {
  return static_cast<std::uint16_t>((value << 8) | (value >> 8));
}

std::string ForceExtension(const std::string& name, const std::string& extension) {
  return varnel::ReplaceExtension(name, extension);
}

}  // namespace varnel::assembler
