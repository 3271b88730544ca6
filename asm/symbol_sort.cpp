#include "asm/symbol_sort.h"

#include <string>
#include <system_error>
#include <utility>

#include "asm/memory.h"
#include "platform/signals_blocked.h"

namespace varnel::assembler {

void SymbolSort::Half::sort() {
  try {
    sorted.emplace(SortLabelsPaidFor(*list, IsSymbolTableEntry, range));
  } catch (...) {
    failure = std::current_exception();
  }
}

SymbolSort::SymbolSort(AsmState& s) {
  const std::size_t labels = s.LabelList.count();
  charge_ = ChargeToSpare(SortLabelsBytes(labels) + SortBufferBytes(labels));
  if (!charge_) return;
  const std::size_t middle = labels / 2;
  halves_[0] = {&s.LabelList, {0, middle}, std::nullopt, nullptr, {}};
  halves_[1] = {&s.LabelList, {middle, labels}, std::nullopt, nullptr, {}};
  const varnel::SignalsBlocked blocked;  // signals stay with the run's thread
  for (Half& half : halves_) {
    try {
      half.thread = std::thread([&half] { half.sort(); });
    } catch (const std::system_error&) {  // no thread: the half is sorted when it is taken
    }
  }
}

SymbolSort::~SymbolSort() {
  for (Half& half : halves_) {
    if (half.thread.joinable()) half.thread.join();
  }
}

std::optional<MergedLabels> SymbolSort::take() {
  if (!charge_) return std::nullopt;
  for (Half& half : halves_) {
    if (half.thread.joinable()) {
      half.thread.join();
    } else if (!half.sorted && !half.failure) {
      half.sort();
    }
    if (half.failure) std::rethrow_exception(std::exchange(half.failure, nullptr));
  }
  return MergedLabels(*halves_[0].sorted, *halves_[1].sorted);
}

bool IsSymbolTableEntry(const LabelRecord& label) {
  return label.IsAddress && label.Name().find('.') == std::string::npos;
}

}  // namespace varnel::assembler
