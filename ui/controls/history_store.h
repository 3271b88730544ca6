// History lists shared by every input line, keyed by list number, most recent entry first.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "platform/heap_budget.h"

namespace varnel {

class HistoryStore {
 public:
  static constexpr std::size_t MaxEntries = 20;

  // Puts text at the front of list `id`; an equal entry already there moves to the front, the
  // oldest entry falls off a full list. Empty texts are not kept.
  void add(std::uint8_t id, std::string_view text);
  std::size_t count(std::uint8_t id) const { return lists_[id].size(); }
  // Entry `index` of list `id`, 0 being the most recent; empty past the end.
  std::string_view at(std::uint8_t id, std::size_t index) const;
  void clear();

 private:
  // Each entry is charged to the memory budget while it is kept.
  struct Entry {
    explicit Entry(std::string_view text);
    std::string text;
    BudgetCharge charge;
  };
  std::array<std::deque<Entry>, 256> lists_;
};

// The program-wide store all dialogs share.
HistoryStore& History();

}  // namespace varnel
