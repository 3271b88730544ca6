// An open-addressing index from keys to records: one flat array of slots, no node per entry.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

// KeyOf(record) gives the key a record is indexed by.
template <typename Record, typename Key>
class FlatIndex {
 public:
  Record* Find(const Key& key) const {
    if (slots_.empty()) return nullptr;
    const std::size_t hash = std::hash<Key>{}(key);
    for (std::size_t i = hash & Mask();; i = (i + 1) & Mask()) {
      const Slot& slot = slots_[i];
      if (!slot.record) return nullptr;
      if (slot.hash == hash && KeyOf(*slot.record) == key) return slot.record;
    }
  }

  // Indexes the record unless one with its key is indexed already, so the first one stays.
  void Add(Record* record) {
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    if (Place(std::hash<Key>{}(KeyOf(*record)), record)) ++used_;
  }

  void Clear() {
    slots_ = {};
    used_ = 0;
  }

 private:
  struct Slot {
    std::size_t hash = 0;
    Record* record = nullptr;
  };

  std::size_t Mask() const { return slots_.size() - 1; }

  bool Place(std::size_t hash, Record* record) {
    for (std::size_t i = hash & Mask();; i = (i + 1) & Mask()) {
      Slot& slot = slots_[i];
      if (!slot.record) {
        slot = {hash, record};
        return true;
      }
      if (slot.hash == hash && KeyOf(*slot.record) == KeyOf(*record)) return false;
    }
  }

  void Grow() {
    std::vector<Slot> old(slots_.empty() ? 16 : slots_.size() * 2);
    old.swap(slots_);
    for (const Slot& slot : old) {
      if (slot.record) Place(slot.hash, slot.record);
    }
  }

  std::vector<Slot> slots_;  // a power of two long, at most half full
  std::size_t used_ = 0;
};
