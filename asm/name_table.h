// A small table of short names searched by number: each name of at most seven characters is
// one 64-bit key of its bytes and its length, and a multiplier chosen when the table is made
// sends every key of the table to a slot of its own, so a lookup is one multiplication and one
// comparison of numbers, not a search.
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
  // Every name must be keyed (at least one and at most MaxKeyedName characters) and appear once.
  constexpr explicit NameTable(const std::array<std::string_view, N>& names) {
    for (std::size_t i = 0; i < N; ++i) keys_[i] = NameKey(names[i]);
    // Candidates from a linear congruential sequence, kept odd, until one places every key.
    while (!placesEveryKey()) {
      multiplier_ = (multiplier_ * 6364136223846793005u + 1442695040888963407u) | 1;
    }
  }
  // The index of `field` among the names, -1 when it is none of them.
  constexpr int indexOf(std::string_view field) const {
    const std::uint64_t key = NameKey(field);
    const std::uint8_t entry = slots_[slotOf(key)];
    return entry != 0 && keys_[entry - 1] == key ? entry - 1 : -1;
  }

 private:
  static constexpr int SlotBits = 6;
  static_assert(N < (std::size_t{1} << SlotBits) / 2, "too many names for the slots");

  constexpr std::size_t slotOf(std::uint64_t key) const {
    return static_cast<std::size_t>((key * multiplier_) >> (64 - SlotBits));
  }

  // Fills the slots with the multiplier; false (slots left empty) when two keys share one.
  constexpr bool placesEveryKey() {
    slots_ = {};
    for (std::size_t i = 0; i < N; ++i) {
      std::uint8_t& entry = slots_[slotOf(keys_[i])];
      if (entry != 0) {
        slots_ = {};
        return false;
      }
      entry = static_cast<std::uint8_t>(i + 1);
    }
    return true;
  }

  std::array<std::uint64_t, N> keys_{};
  std::uint64_t multiplier_ = 0x9E3779B97F4A7C15u;
  std::array<std::uint8_t, std::size_t{1} << SlotBits> slots_{};  // index + 1; 0 for none
};

}  // namespace varnel::assembler
