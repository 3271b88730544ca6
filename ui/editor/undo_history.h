// The undo steps of a text: what was removed and inserted where, and the cursor before.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

namespace varnel {

struct UndoStep {
  enum class Kind { Other, Typing, Backspace, Delete };
  Kind kind = Kind::Other;
  std::size_t pos = 0;
  std::string removed;
  std::string inserted;
  std::size_t cursor = 0;  // cursor and selection anchor before the step
  std::size_t anchor = 0;
};

class UndoHistory {
 public:
  static constexpr std::size_t MaxSteps = 200;

  // Typing, backspacing and deleting runs at adjacent positions merge into one step until
  // breakMerge() is called.
  void record(UndoStep step);
  void breakMerge() { mergeable_ = false; }
  bool canUndo() const { return !steps_.empty(); }
  UndoStep pop();
  void clear();

 private:
  bool merge(const UndoStep& step);

  std::deque<UndoStep> steps_;
  bool mergeable_ = false;
};

}  // namespace varnel
