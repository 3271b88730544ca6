// The label, fixup and macro lists of a run, label definitions and local-label naming.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "asm/state.h"

namespace varnel::assembler {

// Empty lists at the start of a run; disposal of every record (and the charges) at its end.
void CreateLists(AsmState& s);
void DisposeLists(AsmState& s);

// The Add operations make the newest record, or set error 19 and return nullptr when the
// reserve would be crossed. Names are cut to 32 characters when stored.
LabelRecord* AddLabel(AsmState& s, std::string_view name);
FixupRecord* AddFixup(AsmState& s, std::uint16_t address, std::uint16_t target);
MacroRecord* AddMacro(AsmState& s, std::string_view name);

// Stores a copy of the text (cut to 255); error 19 when the reserve would be crossed.
void SetFixupText(AsmState& s, FixupRecord& fixup, std::string_view text);

// The oldest record with exactly that name (or target), or nullptr.
LabelRecord* FindLabel(AsmState& s, std::string_view name);
// Starts loading where the label index looks for a name of that hash (HashKey's low 32 bits),
// so that its definition or look-up a few lines later finds it in the cache.
inline void PrefetchLabel(const AsmState& s, std::uint32_t hash) {
  s.LabelList.Oldest.prefetch(hash);
}
FixupRecord* FindFixup(AsmState& s, std::uint16_t target);
MacroRecord* FindMacro(AsmState& s, std::string_view name);

// A label with the first 8 bytes of its name as one number, high byte first and zeros after a
// shorter name: numbers in ascending order are names in ascending byte order, equal numbers
// need the whole names compared. Walk is the label's place in the walk of the list. The value
// and the name's length are the record's when it was sorted, so that a table of names of up to
// 8 bytes is written without a look at the records; only a label of the data section, whose
// value the fixup pass moves, keeps its value in its record.
struct SortedLabel {
  std::uint64_t Key = 0;
  std::uint32_t Walk = 0;  // 0 for the newest record
  std::uint16_t Value = 0;
  std::uint8_t NameLength = 0;
  bool InData = false;
};

// Labels in sorted order; [i] gives the record. The walk is the list's as it was when these
// were made.
class SortedLabels {
 public:
  explicit SortedLabels(LabelRecordList& list);
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  LabelRecord& operator[](std::size_t i) const { return recordOf(entries_[i]); }
  LabelRecord& recordOf(const SortedLabel& entry) const {
    return (*list_)[walked_ - 1 - entry.Walk];
  }
  std::uint16_t value(const SortedLabel& entry) const {
    return entry.InData ? recordOf(entry).Value : entry.Value;
  }
  // The sort's order: by name, equal names in walk order.
  bool before(const SortedLabel& a, const SortedLabel& b) const;
  std::pmr::vector<SortedLabel>& entries() { return entries_; }
  const std::pmr::vector<SortedLabel>& entries() const { return entries_; }

 private:
  LabelRecordList* list_;
  std::size_t walked_;  // the list's records when these were made
  std::pmr::vector<SortedLabel> entries_;
};

// The labels in ascending byte order of names; equal names keep their list order (newest first).
// With keep, only the labels it accepts. Its entries take SortLabelsBytes for as many labels as
// the list holds; it sorts faster through a second array where the budget has room for one, and
// in place where it has not.
SortedLabels SortLabels(AsmState& s, bool (*keep)(const LabelRecord&) = nullptr);
std::size_t SortLabelsBytes(std::size_t labels);

// Positions [From, To) of the walk of a list, newest first.
struct WalkRange {
  std::size_t From = 0;
  std::size_t To = 0;
};

// The same sort of the labels in a range of the walk, in three steps for a thread beside the
// run, through a second array as large as the entries; both were charged beforehand
// (SortLabelsBytes twice for as many labels as the range holds), so that the steps charge
// nothing. The walk reads the list, which must not change meanwhile, but no value that the
// fixup pass moves; the sort by key, which looks at no record, is true when it leaves equal
// keys for SortEqualKeys to order by the whole names.
SortedLabels WalkLabels(LabelRecordList& list, bool (*keep)(const LabelRecord&), WalkRange range);
bool SortByKeyPaidFor(SortedLabels& labels);
void SortEqualKeys(SortedLabels& labels);

// The entries of two sorts of one list, of walk ranges one after the other, in the order of a
// sort of both ranges at once.
class MergedLabels {
 public:
  MergedLabels(const SortedLabels& first, const SortedLabels& second)
      : first_(&first), second_(&second) {}
  std::size_t size() const { return first_->size() + second_->size(); }
  // The next entry; nullptr after the last.
  const SortedLabel* next() {
    const std::pmr::vector<SortedLabel>& a = first_->entries();
    const std::pmr::vector<SortedLabel>& b = second_->entries();
    if (j_ == b.size()) return i_ == a.size() ? nullptr : &a[i_++];
    if (i_ < a.size() && !first_->before(b[j_], a[i_])) return &a[i_++];
    return &b[j_++];
  }
  LabelRecord& recordOf(const SortedLabel& entry) const { return first_->recordOf(entry); }
  std::uint16_t value(const SortedLabel& entry) const { return first_->value(entry); }

 private:
  const SortedLabels* first_;
  const SortedLabels* second_;
  std::size_t i_ = 0, j_ = 0;
};

// The prefix of local names: macro name and HexWord(ExpansionCount) inside an expansion, else
// the name of LastLabel; nothing when there is neither.
std::optional<std::string> LocalPrefix(const AsmState& s);

// A name beginning with "." with the prefix in front (cut to 255), or nothing without a prefix.
std::optional<std::string> QualifyName(const AsmState& s, std::string_view name);

// The operand text with every local name qualified; a "." without prefix stays alone.
std::string QualifyLocals(const AsmState& s, std::string_view text);

// True when the field ends in ":", a label definition, carried out (also when refused).
bool DefineLabel(AsmState& s, std::string_view field);

// A name with the hash its lookup in the label list takes.
using LabelName = HashedKey<std::string_view>;

// The symbol side of EQU: the record for the name, now defined as a constant (Value 0, for the
// caller to set). Error 4 for a name already defined, error 19 when no record fits; nullptr then.
LabelRecord* DefineConstant(AsmState& s, const LabelName& name);

}  // namespace varnel::assembler
