/*
 * Walks and sorts a large label list as two halves, each on a thread where one starts, and merges
 * the results. The constructor begins the work, walked() waits on a latch for both walks, and
 * take() joins the threads and finishes the halves. An empty charge_ marks that no sort was begun.
 */
#include "asm/symbol_sort.h"

#include <string>
#include <system_error>
#include <utility>

#include "asm/memory.h"
#include "platform/signals_blocked.h"

namespace varnel::assembler {

namespace {

// Fewer labels are sorted as fast as two threads are started.
constexpr std::size_t ThreadsWorthFrom = 4096;

}  // namespace

SymbolSort::SymbolSort(AsmState& s) : list_(&s.LabelList) {
  const std::size_t labels = s.LabelList.count();
  if (labels < ThreadsWorthFrom) return;
  charge_ = ChargeToSpare(2 * SortLabelsBytes(labels));  // the entries and their second array
  if (!charge_) return;
  // An odd count leaves the extra label to the second half: 4097 labels split at 2048.
  halves_[0].Range = {0, labels / 2};
  halves_[1].Range = {labels / 2, labels};
  const varnel::SignalsBlocked blocked;  // signals stay with the run's thread
  for (Half& half : halves_) {
    try {
      half.Thread = std::thread([this, &half] { sort(half); });
      half.Begun = true;
    } catch (const std::system_error&) {  // no thread: the half is sorted in walked()
    }
  }
}

SymbolSort::~SymbolSort() {
  for (Half& half : halves_) {
    if (half.Thread.joinable()) half.Thread.join();
  }
}

void SymbolSort::sort(Half& half) {
  try {
    half.Sorted.emplace(WalkLabels(*list_, IsSymbolTableEntry, half.Range));
  } catch (...) {
    half.Failure = std::current_exception();
  }
  // Counted down after a failed walk too, or walked() would wait forever.
  walks_.count_down();
  if (!half.Failure) half.EqualKeys = SortByKeyPaidFor(*half.Sorted);
}

void SymbolSort::walked() {
  if (!charge_) return;
  for (Half& half : halves_) {
    // Marking the half begun keeps the call from take() from sorting it, and counting the latch
    // down, twice.
    if (!std::exchange(half.Begun, true)) sort(half);
  }
  walks_.wait();
}

std::optional<MergedLabels> SymbolSort::take() {
  if (!charge_) return std::nullopt;
  walked();
  for (Half& half : halves_) {
    if (half.Thread.joinable()) half.Thread.join();
    if (half.Failure) std::rethrow_exception(std::exchange(half.Failure, nullptr));
    // Done after the join, on the caller's thread, and once only even if take() is called again.
    if (std::exchange(half.EqualKeys, false)) SortEqualKeys(*half.Sorted);
  }
  return MergedLabels(*halves_[0].Sorted, *halves_[1].Sorted);
}

bool IsSymbolTableEntry(const LabelRecord& label) {
  return label.IsAddress && label.Name().find('.') == std::string::npos;
}

}  // namespace varnel::assembler
