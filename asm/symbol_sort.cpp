#include "asm/symbol_sort.h"

#include <string>
#include <system_error>
#include <utility>

#include "asm/memory.h"
#include "platform/signals_blocked.h"

namespace varnel::assembler {

SymbolSort::SymbolSort(AsmState& s) {
  const std::size_t labels = s.LabelList.count();
  charge_ = ChargeToSpare(SortLabelsBytes(labels) + SortBufferBytes(labels));
  if (!charge_) return;
  LabelRecordList& list = s.LabelList;
  try {
    const varnel::SignalsBlocked blocked;
    thread_ = std::thread([this, &list] {
      try {
        sorted_.emplace(SortLabelsPaidFor(list, IsSymbolTableEntry));
      } catch (...) {
        failure_ = std::current_exception();
      }
    });
  } catch (const std::system_error&) {  // no thread: the sort is left to the table's writing
    charge_.reset();
  }
}

SymbolSort::~SymbolSort() {
  if (thread_.joinable()) thread_.join();
}

std::optional<SortedLabels> SymbolSort::take() {
  if (!thread_.joinable()) return std::nullopt;
  thread_.join();
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
  return std::move(sorted_);
}

bool IsSymbolTableEntry(const LabelRecord& label) {
  return label.IsAddress && label.Name().find('.') == std::string::npos;
}

}  // namespace varnel::assembler
