#include "asm/lists.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <optional>
#include <utility>

#include "asm/errors.h"
#include "asm/memory.h"
#include "asm/text.h"
#include "platform/large_pages.h"

namespace varnel::assembler {

namespace {

// Bytes charged per index entry besides the key.
constexpr std::size_t IndexEntryBytes = 32;

template <typename Record, typename Key>
Record* AddRecord(AsmState& s, RecordList<Record, Key>& list, std::size_t extraBytes) {
  if (!ChargeMemory(s, sizeof(Record) + IndexEntryBytes + extraBytes)) {
    SetError(s, ErrOverflow);
    return nullptr;
  }
  return &list.add();
}

// The newest record was just added: the index gets it unless it has an older one of its key.
template <typename Record, typename Key>
void IndexNewest(RecordList<Record, Key>& list) {
  list.Oldest.add(list, list.count() - 1);
}

void SetName(LabelRecordList& list, LabelRecord& label, std::string_view name) {
  const std::string_view kept = list.keep(name);
  label.NameText = kept.data();
  label.NameLength = static_cast<std::uint8_t>(kept.size());
}

void SetName(MacroRecordList&, MacroRecord& macro, std::string_view name) {
  macro.Name = name;
}

// A new record named by the name cut to its stored length (nullptr after error 19).
template <typename Record, typename Key>
Record* AddNamedRecord(AsmState& s, RecordList<Record, Key>& list, std::string_view name) {
  const std::string_view stored = name.substr(0, MaxName);
  Record* record = AddRecord(s, list, stored.size());
  if (!record) return nullptr;
  SetName(list, *record, stored);
  IndexNewest(list);
  return record;
}

// The oldest record with the name, else a new one with it (nullptr after error 19), found and
// indexed with one probe.
LabelRecord* FindOrAddLabel(AsmState& s, const LabelName& name) {
  if (name.Value.size() > MaxName) return AddLabel(s, name.Value);  // no stored name is that long
  LabelRecordList& list = s.LabelList;
  const auto probe = list.Oldest.reserve(list, name);
  if (probe.Found) return probe.Found;
  LabelRecord* record = AddRecord(s, list, name.Value.size());
  if (!record) return nullptr;
  SetName(list, *record, name.Value);
  list.Oldest.insert(probe, list.count() - 1);
  return record;
}

// The name's first bytes in one load where it has eight (a copy of a length the compiler
// knows), high byte first.
std::uint64_t SortKey(std::string_view name) {
  std::uint64_t key = 0;
  if (name.size() >= sizeof key) {
    std::memcpy(&key, name.data(), sizeof key);
  } else {
    std::memcpy(&key, name.data(), name.size());
  }
  if constexpr (std::endian::native == std::endian::little) key = __builtin_bswap64(key);
  return key;
}

bool ByKey(const SortedLabel& a, const SortedLabel& b) {
  return a.Key < b.Key;
}

unsigned Digit(const SortedLabel& entry, int shift) {
  return entry.Key >> shift & 255;
}

constexpr std::ptrdiff_t SmallRun = 32;  // sorted by comparisons

// Room for n sort entries, as many more as fit the block's last huge page.
std::size_t FilledEntries(std::size_t n) {
  return varnel::FilledBlockBytes(n * sizeof(SortedLabel)) / sizeof(SortedLabel);
}

// A radix sort by the key's bytes from shift down to 0, least significant first, through a
// second array: every byte counted in one walk over the entries, then one pass for each byte
// that is not the same in every entry. The buffer has room for as many entries.
void SortThroughBuffer(SortedLabel* first, SortedLabel* last, int shift, SortedLabel* buffer) {
  const auto n = static_cast<std::size_t>(last - first);
  const std::size_t bytes = static_cast<std::size_t>(shift) / 8 + 1;
  std::array<std::array<std::size_t, 256>, 8> starts{};
  for (const SortedLabel* e = first; e != last; ++e) {
    for (std::size_t b = 0; b < bytes; ++b) ++starts[b][Digit(*e, static_cast<int>(8 * b))];
  }
  SortedLabel* from = first;
  SortedLabel* to = buffer;
  for (std::size_t b = 0; b < bytes; ++b) {
    std::array<std::size_t, 256>& at = starts[b];
    if (std::find(at.begin(), at.end(), n) != at.end()) continue;
    std::size_t sum = 0;
    for (std::size_t& start : at) sum += std::exchange(start, sum);
    const int digit = static_cast<int>(8 * b);
    for (const SortedLabel* e = from; e != from + n; ++e) to[at[Digit(*e, digit)]++] = *e;
    std::swap(from, to);
  }
  if (from != first) std::copy(from, from + n, first);
}

// Sorts by key, the key's bytes from shift down to 0 still to be looked at; the order of equal
// keys is left open. Where the run can take memory for a second array, a pass through it
// (fast); else one byte in place (American flag sort) and each bucket the same way, which
// needs no more memory than the entries. A paid buffer, where given, is that second array.
void SortByKey(SortedLabel* first, SortedLabel* last, int shift, SortedLabel* paidBuffer) {
  const auto n = static_cast<std::size_t>(last - first);
  if (last - first <= SmallRun) {
    std::sort(first, last, ByKey);
    return;
  }
  if (paidBuffer) {
    SortThroughBuffer(first, last, shift, paidBuffer);
    return;
  }
  if (const std::optional<varnel::BudgetCharge> bufferCharge =
          ChargeForNow(n * sizeof(SortedLabel))) {
    std::pmr::vector<SortedLabel> buffer(varnel::LargePageMemory());
    buffer.reserve(FilledEntries(n));
    buffer.resize(n);
    SortThroughBuffer(first, last, shift, buffer.data());
    return;
  }
  std::array<std::size_t, 256> counts{};
  for (const SortedLabel* e = first; e != last; ++e) ++counts[Digit(*e, shift)];
  if (std::find(counts.begin(), counts.end(), n) == counts.end()) {
    std::array<SortedLabel*, 256> heads;
    std::array<SortedLabel*, 256> ends;
    SortedLabel* at = first;
    for (std::size_t b = 0; b < 256; ++b) {
      heads[b] = at;
      at += counts[b];
      ends[b] = at;
    }
    for (std::size_t b = 0; b < 256; ++b) {
      while (heads[b] < ends[b]) {
        const unsigned d = Digit(*heads[b], shift);
        if (d == b) {
          ++heads[b];
        } else {
          std::swap(*heads[b], *heads[d]++);
        }
      }
    }
  }
  if (shift == 0) return;
  SortedLabel* start = first;
  for (const std::size_t count : counts) {
    if (count > 1) SortByKey(start, start + count, shift - 8, nullptr);
    start += count;
  }
}

// Room for the entries of a walk of so many records and, behind them, for their second array.
std::size_t EntriesAndBuffer(std::size_t records) {
  return FilledEntries(2 * records);
}

void WalkInto(SortedLabels& labels, LabelRecordList& list, bool (*keep)(const LabelRecord&),
              WalkRange range) {
  std::pmr::vector<SortedLabel>& entries = labels.entries();
  const auto first = list.begin() + static_cast<std::ptrdiff_t>(range.From);
  const auto last = list.begin() + static_cast<std::ptrdiff_t>(range.To);
  auto walk = static_cast<std::uint32_t>(range.From);
  for (auto record = first; record != last; ++record, ++walk) {
    if (keep && !keep(*record)) continue;
    const bool inData = record->InData;
    entries.push_back({SortKey(record->Name()), walk, inData ? std::uint16_t{0} : record->Value,
                       record->NameLength, inData});
  }
}

// The definition of a label by its stored name; a local one never becomes LastLabel.
void DefineLabelAs(AsmState& s, std::string_view name, bool local) {
  LabelRecord* record = FindOrAddLabel(s, LabelName(name));
  if (!record) return;
  if (record->Defined) {
    SetError(s, ErrDuplicateLabel);
  } else {
    record->InData = s.InDataSection;
    record->Defined = true;
    record->Value = s.InDataSection ? s.DataCounter : s.LocationCounter;
    record->IsAddress = true;
  }
  if (!local && !s.InDataSection) s.LastLabel = record;
}

// A local label, qualified by the last label; without one, error 15 and the name as it stands.
[[gnu::noinline]] void DefineLocalLabel(AsmState& s, std::string_view name) {
  const std::optional<std::string> qualified = QualifyName(s, name);
  if (!qualified) SetError(s, ErrNoLocalLabel);
  DefineLabelAs(s, qualified ? std::string_view(*qualified) : name, true);
}

// The label definition of a field that ends in ":", without it. Kept out of line: most first
// fields are no label, and their check should not pay for the registers this takes.
[[gnu::noinline]] void DefineLabelNamed(AsmState& s, std::string_view name) {
  if (name.starts_with('.')) {
    DefineLocalLabel(s, name);
  } else {
    DefineLabelAs(s, name, false);
  }
}

}  // namespace

void CreateLists(AsmState& s) {
  s.ListedCells.clear();
  s.MacroList.clear();
  s.LabelList.clear();
  s.FixupList.clear();
}

void DisposeLists(AsmState& s) {
  s.CurrentMacro = nullptr;
  s.LastLabel = nullptr;
  CreateLists(s);
  s.ListedCells.shrink_to_fit();
  ReleaseAllMemory(s);
}

LabelRecord* AddLabel(AsmState& s, std::string_view name) {
  return AddNamedRecord(s, s.LabelList, name);
}

FixupRecord* AddFixup(AsmState& s, std::uint16_t address, std::uint16_t target) {
  // The charge covers the listing's note of the word's cell too.
  FixupRecord* record = AddRecord(s, s.FixupList, sizeof(ListedCell));
  if (!record) return nullptr;
  record->Address = address;
  record->Target = target;
  IndexNewest(s.FixupList);
  return record;
}

MacroRecord* AddMacro(AsmState& s, std::string_view name) {
  return AddNamedRecord(s, s.MacroList, name);
}

void SetFixupText(AsmState& s, FixupRecord& fixup, std::string_view text) {
  const std::string_view cut = text.substr(0, MaxText);
  if (!ChargeMemory(s, cut.size() + 1)) {
    SetError(s, ErrOverflow);
    return;
  }
  fixup.Text = cut;
}

LabelRecord* FindLabel(AsmState& s, std::string_view name) {
  return s.LabelList.Oldest.find(s.LabelList, name);
}
FixupRecord* FindFixup(AsmState& s, std::uint16_t target) {
  return s.FixupList.Oldest.find(s.FixupList, target);
}
MacroRecord* FindMacro(AsmState& s, std::string_view name) {
  return s.MacroList.Oldest.find(s.MacroList, name);
}

SortedLabels::SortedLabels(LabelRecordList& list)
    : list_(&list), walked_(list.count()), entries_(varnel::LargePageMemory()) {}

std::size_t SortLabelsBytes(std::size_t labels) {
  return labels * sizeof(SortedLabel);
}

bool SortedLabels::before(const SortedLabel& a, const SortedLabel& b) const {
  if (a.Key != b.Key) return a.Key < b.Key;
  const std::string_view nameA = recordOf(a).Name();
  const std::string_view nameB = recordOf(b).Name();
  return nameA != nameB ? nameA < nameB : a.Walk < b.Walk;
}

SortedLabels SortLabels(AsmState& s, bool (*keep)(const LabelRecord&)) {
  SortedLabels labels(s.LabelList);
  std::pmr::vector<SortedLabel>& entries = labels.entries();
  entries.reserve(FilledEntries(s.LabelList.count()));
  WalkInto(labels, s.LabelList, keep, {0, s.LabelList.count()});
  SortByKey(entries.data(), entries.data() + entries.size(), 56, nullptr);
  SortEqualKeys(labels);
  return labels;
}

SortedLabels WalkLabels(LabelRecordList& list, bool (*keep)(const LabelRecord&), WalkRange range) {
  SortedLabels labels(list);
  labels.entries().reserve(EntriesAndBuffer(range.To - range.From));
  WalkInto(labels, list, keep, range);
  return labels;
}

bool SortByKeyPaidFor(SortedLabels& labels) {
  std::pmr::vector<SortedLabel>& entries = labels.entries();
  const std::size_t n = entries.size();
  entries.resize(2 * n);  // within the block reserved: the second array
  SortedLabel* const begin = entries.data();
  SortByKey(begin, begin + n, 56, begin + n);
  entries.resize(n);
  const auto sameKeys = [](const SortedLabel& a, const SortedLabel& b) { return a.Key == b.Key; };
  return std::adjacent_find(entries.begin(), entries.end(), sameKeys) != entries.end();
}

// Entries of equal key in order of their whole names, equal names in walk order: the list order
// the sort keeps.
void SortEqualKeys(SortedLabels& labels) {
  std::pmr::vector<SortedLabel>& entries = labels.entries();
  const auto before = [&labels](const SortedLabel& a, const SortedLabel& b) {
    return labels.before(a, b);
  };
  for (auto run = entries.begin(); run != entries.end();) {
    const std::uint64_t key = run->Key;
    const auto next =
        std::find_if(run, entries.end(), [&](const SortedLabel& e) { return e.Key != key; });
    if (next - run > 1) std::sort(run, next, before);
    run = next;
  }
}

std::optional<std::string> LocalPrefix(const AsmState& s) {
  if (s.CurrentMacro) return s.CurrentMacro->Name + HexWord(s.CurrentMacro->ExpansionCount);
  if (s.LastLabel) return std::string(s.LastLabel->Name());
  return std::nullopt;
}

std::optional<std::string> QualifyName(const AsmState& s, std::string_view name) {
  std::optional<std::string> prefix = LocalPrefix(s);
  if (!prefix) return std::nullopt;
  *prefix += name;
  CutText(*prefix);
  return prefix;
}

std::string QualifyLocals(const AsmState& s, std::string_view text) {
  if (text.find('.') == std::string_view::npos) return CutText(text);  // no local name in it
  const std::optional<std::string> prefix = LocalPrefix(s);
  std::string result;
  for (std::size_t i = 0; i < text.size() && result.size() < MaxText; ++i) {
    const char ch = text[i];
    const bool insideName = i > 0 && ((text[i - 1] >= '0' && text[i - 1] <= '9') ||
                                      (text[i - 1] >= 'A' && text[i - 1] <= 'Z'));
    if (ch == '.' && !insideName && prefix) result += *prefix;
    result += ch;
  }
  CutText(result);
  return result;
}

bool DefineLabel(AsmState& s, std::string_view field) {
  if (field.empty() || field.back() != ':') return false;
  DefineLabelNamed(s, field.substr(0, field.size() - 1));
  return true;
}

LabelRecord* DefineConstant(AsmState& s, const LabelName& name) {
  LabelRecord* record = FindOrAddLabel(s, name);
  if (!record) return nullptr;
  if (record->Defined) {
    SetError(s, ErrDuplicateLabel);
    return nullptr;
  }
  record->IsAddress = false;
  record->Defined = true;
  record->Value = 0;
  return record;
}

}  // namespace varnel::assembler
