// An open-addressing index from keys to records held by position: one flat array of 8-byte slots
// (32 bits of the key's hash, 32 bits of the record's position), no node per entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <string_view>
#include <vector>

#include "platform/large_pages.h"

namespace varnel::assembler {

// Addresses index themselves: a run's targets are spread over the whole table already.
inline std::uint64_t HashKey(std::uint16_t key) {
  return key;
}

// Names: eight bytes at a time, then the finalizer of MurmurHash3 so that every bit of the
// name reaches the low bits the table uses.
inline std::uint64_t HashKey(std::string_view key) {
  std::uint64_t hash = key.size();
  for (;;) {
    std::uint64_t word = 0;
    const std::size_t n = key.copy(reinterpret_cast<char*>(&word), sizeof word);
    hash = (hash ^ word) * 0x9E3779B97F4A7C15u;
    if (n < sizeof word) break;
    key.remove_prefix(n);
  }
  hash ^= hash >> 33;
  hash *= 0xFF51AFD7ED558CCDu;
  hash ^= hash >> 33;
  hash *= 0xC4CEB9FE1A85EC53u;
  return hash ^ hash >> 33;
}

// A key with the hash that a probe for it uses: hashed once, it serves a prefetch and the probe
// after it.
template <typename Key>
struct HashedKey {
  explicit HashedKey(const Key& key) : Value(key), Hash(static_cast<std::uint32_t>(HashKey(key))) {}
  Key Value;
  std::uint32_t Hash;
};

// KeyOf(record) gives the key a record is indexed by; records[position] gives a record.
template <typename Record, typename Key>
class FlatIndex {
 public:
  // Where a probe for a key ended: at the indexed record, or else at the free slot for it.
  struct Probe {
    Record* Found = nullptr;
    std::size_t Slot = 0;
    std::uint32_t Hash = 0;
  };

  template <typename Records>
  Record* find(Records& records, const Key& key) const {
    if (slots_.empty()) return nullptr;
    return lookup(records, key, hashOf(key)).Found;
  }

  // Starts loading the slot where a probe for the key begins, to find it in the cache later.
  void prefetch(const HashedKey<Key>& key) const { prefetch(key.Hash); }
  // The same for a key of that hash (the low 32 bits of HashKey's).
  void prefetch(std::uint32_t hash) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[hash & mask()]);
  }

  // A probe that leaves room for one more record, so that Insert can fill its slot.
  template <typename Records>
  Probe reserve(Records& records, const HashedKey<Key>& key) {
    if ((used_ + 1) * 4 > slots_.size() * 3) grow();
    return lookup(records, key.Value, key.Hash);
  }

  // Indexes records[position] in the free slot of a Reserve probe for its key.
  void insert(const Probe& probe, std::size_t position) {
    slots_[probe.Slot] = {probe.Hash, static_cast<std::uint32_t>(position + 1)};
    ++used_;
  }

  // Indexes records[position] unless one with its key is indexed already, so the first one stays.
  template <typename Records>
  void add(Records& records, std::size_t position) {
    const Probe probe = reserve(records, HashedKey<Key>(KeyOf(records[position])));
    if (!probe.Found) insert(probe, position);
  }

  void clear() {
    slots_ = Slots(varnel::LargePageMemory());
    used_ = 0;
  }

 private:
  struct Slot {
    std::uint32_t Hash = 0;
    std::uint32_t Position = 0;  // of the record, plus 1; 0 in a free slot
  };

  static std::uint32_t hashOf(const Key& key) { return static_cast<std::uint32_t>(HashKey(key)); }

  std::size_t mask() const { return slots_.size() - 1; }

  // Fourfold while the table is smaller than a huge page, so that it reaches one in few steps.
  std::size_t grownSize() const {
    if (slots_.empty()) return 16;
    return slots_.size() * (slots_.size() * sizeof(Slot) < varnel::HugePageBytes / 4 ? 4 : 2);
  }

  template <typename Records>
  Probe lookup(Records& records, const Key& key, std::uint32_t hash) const {
    for (std::size_t i = hash & mask();; i = (i + 1) & mask()) {
      const Slot& slot = slots_[i];
      if (slot.Position == 0) return {nullptr, i, hash};
      if (slot.Hash == hash) {
        Record& record = records[slot.Position - 1];
        if (KeyOf(record) == key) return {&record, i, hash};
      }
    }
  }

  void grow() {
    Slots old(grownSize(), varnel::LargePageMemory());
    old.swap(slots_);
    for (const Slot& slot : old) {
      if (slot.Position == 0) continue;
      std::size_t i = slot.Hash & mask();
      while (slots_[i].Position != 0) i = (i + 1) & mask();
      slots_[i] = slot;
    }
  }

  using Slots = std::pmr::vector<Slot>;
  Slots slots_{varnel::LargePageMemory()};  // a power of two long, at most three quarters full
  std::size_t used_ = 0;
};

}  // namespace varnel::assembler
