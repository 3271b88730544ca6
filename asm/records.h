// The records of the three lists of a run: labels and constants, deferred operands, macros.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>

#include "asm/flat_index.h"
#include "platform/growing_arena.h"

namespace varnel::assembler {

struct LabelRecord {
  // The record's field Name, read through its text in the list: at most 32 characters, local
  // names qualified. The list's index key: set by AddLabel only.
  // NOLINTNEXTLINE(readability-identifier-naming)
  std::string_view Name() const { return {NameText, NameLength}; }

  const char* NameText = nullptr;  // kept by the list
  std::uint16_t Value = 0;
  std::uint8_t NameLength = 0;
  bool IsAddress = false;  // a label (or a name referenced before any definition), not an EQU
  bool Defined = false;
  bool InData = false;  // Value is an offset into the data section until the fixup pass
};

struct FixupRecord {
  std::uint16_t Address = 0;  // location counter of the line holding the operand ("*")
  std::uint16_t Target = 0;   // address of the word that receives the value (index key)
  std::string Text;           // the operand text, locals qualified
  bool Relocatable = false;   // set by EvaluateDeferred when the value is an address
};

struct MacroRecord {
  std::string Name;                    // at most 32 characters (index key)
  std::uint16_t CallCondition = 0;     // condition index 1..17 of the current or last call (%C)
  std::uint16_t CallFlag = 0;          // flag index 1..2 of the current or last call (%F)
  std::uint16_t DefaultCondition = 0;  // from the MACRO line; 17 (TR) when none
  std::uint16_t DefaultFlag = 0;       // from the MACRO line; 1 (HF) when none
  std::array<std::string, 9> Params;   // each at most 32 characters
  std::uint16_t ParamCount = 0;
  std::uint16_t ExpansionCount = 0;  // +1 at every accepted call; numbers the local labels
  std::string Body;                  // the body lines with their CR LF
  std::size_t ReturnPos = 0;         // MacroReadPos of the caller when this macro was called
  MacroRecord* Caller = nullptr;     // the macro being expanded when this one was called
};

// The keys the lists index their records by.
inline std::string_view KeyOf(const LabelRecord& record) {
  return record.Name();
}
inline std::uint16_t KeyOf(const FixupRecord& record) {
  return record.Target;
}
inline std::string_view KeyOf(const MacroRecord& record) {
  return record.Name;
}

// A list of records, newest first by the run's rules. Records keep their addresses while
// records are added; the index gives the oldest record of a key, which is what a walk from
// the newest record to the end finds last. The records lie packed in an arena that the list
// gives back as a whole.
template <typename Record, typename Key>
class RecordList {
 public:
  RecordList() { records_.emplace(&arena_); }
  RecordList(const RecordList&) = delete;
  RecordList& operator=(const RecordList&) = delete;

  // A new record, the newest (not yet indexed).
  Record& add() {
    ++count_;
    return records_->emplace_back();
  }
  // A copy of the text that lasts as long as the records.
  std::string_view keep(std::string_view text) {
    char* kept = static_cast<char*>(arena_.allocate(text.size(), 1));
    return {kept, text.copy(kept, text.size())};
  }
  // Records by position, oldest first.
  Record& operator[](std::size_t position) { return (*records_)[position]; }
  std::size_t count() const { return count_; }
  bool empty() const { return count_ == 0; }
  Record* head() { return empty() ? nullptr : &records_->back(); }
  void clear() {
    Oldest.clear();
    records_.reset();
    arena_.release();
    records_.emplace(&arena_);
    count_ = 0;
  }
  // Newest first, as the run walks a list.
  auto begin() { return records_->rbegin(); }
  auto end() { return records_->rend(); }

  FlatIndex<Record, Key> Oldest;

 private:
  varnel::GrowingArena arena_;
  std::optional<std::pmr::deque<Record>> records_;  // oldest first; emptied with the arena
  std::size_t count_ = 0;  // the records' number, which the deque would work out from its blocks
};

using LabelRecordList = RecordList<LabelRecord, std::string_view>;
using FixupRecordList = RecordList<FixupRecord, std::uint16_t>;
using MacroRecordList = RecordList<MacroRecord, std::string_view>;

}  // namespace varnel::assembler
