/*
 * Keeps a list of recent texts for each of the 256 values an id can have, so ids need no range
 * check. add() is the only way in and keeps a list free of duplicates. History() creates the
 * shared store on first use.
 */
#include "ui/controls/history_store.h"

#include <algorithm>

#include "ui/core/framework_state.h"

namespace varnel {

namespace {

// What an entry takes from the memory budget.
std::size_t EntryBytes(std::string_view text) {
  return sizeof(std::string) + text.size();
}

}  // namespace

HistoryStore::Entry::Entry(std::string_view text) : text(text), charge(EntryBytes(text)) {}

void HistoryStore::add(std::uint8_t id, std::string_view text) {
  if (text.empty()) return;
  auto& list = lists_[id];
  auto same = std::find_if(list.begin(), list.end(),
                           [text](const Entry& entry) { return entry.text == text; });
  if (same != list.end()) list.erase(same);
  list.emplace_front(text);
  // Re-adding a text to a full list drops nothing else: 20 less the erased one plus the new one is
  // 20.
  if (list.size() > MaxEntries) list.pop_back();
}

std::string_view HistoryStore::at(std::uint8_t id, std::size_t index) const {
  const auto& list = lists_[id];
  // The view points into the stored entry; copy it before add() or clear() changes the list.
  return index < list.size() ? std::string_view(list[index].text) : std::string_view();
}

void HistoryStore::clear() {
  for (auto& list : lists_) list.clear();
}

HistoryStore& History() {
  static HistoryStore store;
  // The static initialiser registers the reset handler once, however often History() is called.
  [[maybe_unused]] static const bool registered = (OnFrameworkReset([] { store.clear(); }), true);
  return store;
}

}  // namespace varnel
