#include "ui/controls/history_store.h"

#include <algorithm>

#include "platform/heap_budget.h"
#include "ui/core/framework_state.h"

namespace varnel {

namespace {

// What an entry takes from the memory budget.
std::size_t EntryBytes(std::string_view text) {
  return sizeof(std::string) + text.size();
}

void Drop(std::deque<std::string>& list, std::deque<std::string>::iterator entry) {
  HeapRelease(EntryBytes(*entry));
  list.erase(entry);
}

}  // namespace

void HistoryStore::add(std::uint8_t id, std::string_view text) {
  if (text.empty()) return;
  auto& list = lists_[id];
  auto same = std::find(list.begin(), list.end(), text);
  if (same != list.end()) Drop(list, same);
  list.emplace_front(text);
  HeapCharge(EntryBytes(text));
  if (list.size() > MaxEntries) Drop(list, list.end() - 1);
}

std::string_view HistoryStore::at(std::uint8_t id, std::size_t index) const {
  const auto& list = lists_[id];
  return index < list.size() ? std::string_view(list[index]) : std::string_view();
}

void HistoryStore::clear() {
  for (auto& list : lists_)
    while (!list.empty()) Drop(list, list.begin());
}

HistoryStore& History() {
  static HistoryStore store;
  [[maybe_unused]] static const bool registered = (OnFrameworkReset([] { store.clear(); }), true);
  return store;
}

}  // namespace varnel
