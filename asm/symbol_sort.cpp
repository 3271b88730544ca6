#include "asm/symbol_sort.h"

#include <string>
#include <system_error>
#include <utility>

#include "asm/memory.h"
#include "platform/signals_blocked.h"

namespace varnel::assembler {

SymbolSort::SymbolSort(AsmState& s) : list_(&s.LabelList) {
  const std::size_t labels = s.LabelList.count();
  charge_ = ChargeToSpare(SortLabelsBytes(labels) + SortBufferBytes(labels));
  if (!charge_) return;
  halves_[0].range = {0, labels / 2};
  halves_[1].range = {labels / 2, labels};
  const varnel::SignalsBlocked blocked;  // signals stay with the run's thread
  for (Half& half : halves_) {
    try {
      half.thread = std::thread([this, &half] { sort(half); });
      half.begun = true;
    } catch (const std::system_error&) {  // no thread: the half is sorted in walked()
    }
  }
}

SymbolSort::~SymbolSort() {
  for (Half& half : halves_) {
    if (half.thread.joinable()) half.thread.join();
  }
}

void SymbolSort::sort(Half& half) {
  try {
    half.sorted.emplace(WalkLabels(*list_, IsSymbolTableEntry, half.range));
  } catch (...) {
    half.failure = std::current_exception();
  }
  walks_.count_down();
  if (!half.failure) half.equalKeys = SortByKeyPaidFor(*half.sorted);
}

void SymbolSort::walked() {
  if (!charge_) return;
  for (Half& half : halves_) {
    if (!std::exchange(half.begun, true)) sort(half);
  }
  walks_.wait();
}

std::optional<MergedLabels> SymbolSort::take() {
  if (!charge_) return std::nullopt;
  walked();
  for (Half& half : halves_) {
    if (half.thread.joinable()) half.thread.join();
    if (half.failure) std::rethrow_exception(std::exchange(half.failure, nullptr));
    if (std::exchange(half.equalKeys, false)) SortEqualKeys(*half.sorted);
  }
  return MergedLabels(*halves_[0].sorted, *halves_[1].sorted);
}

bool IsSymbolTableEntry(const LabelRecord& label) {
  return label.IsAddress && label.Name().find('.') == std::string::npos;
}

}  // namespace varnel::assembler
