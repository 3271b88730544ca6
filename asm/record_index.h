// Indexes from a key to the first record stored under it: names by open addressing, fixup
// targets by a table of all 65536 addresses.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

// Records are found through their Name, which must not change while they are indexed.
template <typename Record>
class NameIndex {
 public:
  Record* Find(std::string_view name) const {
    if (slots_.empty()) return nullptr;
    const std::size_t hash = Hash(name);
    for (std::size_t i = hash & Mask();; i = (i + 1) & Mask()) {
      const Slot& slot = slots_[i];
      if (!slot.Entry) return nullptr;
      if (slot.Hash == hash && slot.Entry->Name == name) return slot.Entry;
    }
  }
  // Keeps the record already stored under the same name.
  void Insert(Record* record) {
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    const std::size_t hash = Hash(record->Name);
    std::size_t i = hash & Mask();
    for (; slots_[i].Entry; i = (i + 1) & Mask()) {
      if (slots_[i].Hash == hash && slots_[i].Entry->Name == record->Name) return;
    }
    slots_[i] = {hash, record};
    ++used_;
  }
  void Clear() {
    slots_.clear();
    used_ = 0;
  }

 private:
  struct Slot {
    std::size_t Hash = 0;
    Record* Entry = nullptr;
  };
  static std::size_t Hash(std::string_view name) { return std::hash<std::string_view>{}(name); }
  std::size_t Mask() const { return slots_.size() - 1; }
  // Doubles the table (at least 16 slots), keeping it at most half full.
  void Grow() {
    std::vector<Slot> old(std::max<std::size_t>(16, slots_.size() * 2));
    old.swap(slots_);
    for (const Slot& slot : old) {
      if (!slot.Entry) continue;
      std::size_t i = slot.Hash & Mask();
      while (slots_[i].Entry) i = (i + 1) & Mask();
      slots_[i] = slot;
    }
  }

  std::vector<Slot> slots_;  // a power of two long
  std::size_t used_ = 0;
};

template <typename Record>
class TargetIndex {
 public:
  Record* Find(std::uint16_t target) const { return table_ ? table_[target] : nullptr; }
  // Keeps the record already stored under the same target.
  void Insert(Record* record) {
    if (!table_) table_ = std::make_unique<Record*[]>(Addresses);
    Record*& entry = table_[record->Target];
    if (!entry) entry = record;
  }
  void Clear() { table_.reset(); }

 private:
  static constexpr std::size_t Addresses = 65536;
  std::unique_ptr<Record*[]> table_;  // made at the first record
};
