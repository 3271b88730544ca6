// A small table of short names searched by number: each name of at most seven characters is
// one 64-bit key of its bytes and its length, so a lookup compares numbers, not strings.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace varnel::assembler {

// The key of a name of at most MaxKeyedName characters; 0 for a longer or an empty one.
constexpr std::size_t MaxKeyedName = 7;
constexpr std::uint64_t NameKey(std::string_view name) {
  if (name.size() > MaxKeyedName) return 0;
  std::uint64_t key = name.size();
  for (const char c : name) key = key << 8 | static_cast<unsigned char>(c);
  return key;
}

template <std::size_t N>
class NameTable {
 public:
  // Every name must be keyed: at least one and at most MaxKeyedName characters.
  constexpr explicit NameTable(const std::array<std::string_view, N>& names) {
    for (std::size_t i = 0; i < N; ++i) keys_[i] = NameKey(names[i]);
  }
  // The index of `field` among the names, -1 when it is none of them.
  constexpr int indexOf(std::string_view field) const {
    const std::uint64_t key = NameKey(field);
    if (key == 0) return -1;
    for (std::size_t i = 0; i < N; ++i)
      if (keys_[i] == key) return static_cast<int>(i);
    return -1;
  }

 private:
  std::array<std::uint64_t, N> keys_{};
};

}  // namespace varnel::assembler
