/*
 * Keeps a bounded stack of undo steps, dropping the oldest beyond MaxSteps; record() joins a step
 * to the newest one while mergeable_ is set, which implies that steps_ is not empty.
 */
#include "ui/editor/undo_history.h"

#include <utility>

namespace varnel {

void UndoHistory::record(UndoStep step) {
  if (mergeable_ && merge(step)) return;
  mergeable_ = step.kind != UndoStep::Kind::Other;
  steps_.push_back(std::move(step));
  if (steps_.size() > MaxSteps) steps_.pop_front();
}

// A merged step keeps the cursor and anchor of its first part.
bool UndoHistory::merge(const UndoStep& step) {
  UndoStep& last = steps_.back();
  if (step.kind != last.kind) return false;
  switch (step.kind) {
    case UndoStep::Kind::Typing:
      if (step.pos != last.pos + last.inserted.size()) return false;
      last.removed += step.removed;
      last.inserted += step.inserted;
      return true;
    case UndoStep::Kind::Backspace:
      // Backspacing runs leftwards: "b" removed at 5, then "a" at 4, gives "ab" at 4.
      if (step.pos + step.removed.size() != last.pos) return false;
      last.pos = step.pos;
      last.removed.insert(0, step.removed);
      return true;
    case UndoStep::Kind::Delete:
      if (step.pos != last.pos) return false;
      last.removed += step.removed;
      return true;
    case UndoStep::Kind::Other:
      break;
  }
  return false;
}

// The caller must check canUndo() first.
UndoStep UndoHistory::pop() {
  UndoStep step = std::move(steps_.back());
  steps_.pop_back();
  mergeable_ = false;
  return step;
}

void UndoHistory::clear() {
  steps_.clear();
  mergeable_ = false;
}

}  // namespace varnel
