// Four hex digits of a word put straight into a listing's bytes, two digits a byte from a table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace varnel::assembler {

// The two hex digits of every byte.
constexpr std::array<std::array<char, 2>, 256> MakeHexBytes() {
  constexpr char digits[] = "0123456789ABCDEF";
  std::array<std::array<char, 2>, 256> bytes{};
  for (std::size_t b = 0; b < bytes.size(); ++b) bytes[b] = {digits[b >> 4], digits[b & 15]};
  return bytes;
}

inline constexpr std::array<std::array<char, 2>, 256> HexBytes = MakeHexBytes();

// The value's four digits at out, high digit first.
inline void PutHex(char* out, std::uint16_t value) {
  std::memcpy(out, HexBytes[value >> 8].data(), 2);
  std::memcpy(out + 2, HexBytes[value & 255].data(), 2);
}

}  // namespace varnel::assembler
