/*
 * Keeps the text, cursor and selection of an input line consistent while it is edited. Edits first
 * remove a selection, change text_ and then go through moveTo, which clamps the cursor and
 * rebuilds the selection from anchor and cursor. Scrolling is separate: the owner calls
 * scrollToCursor with its width after a change.
 */
#include "ui/controls/line_edit.h"

#include <algorithm>

namespace varnel {

namespace {

bool IsWordChar(char ch) {
  return ch != ' ' && ch != '\t';
}

}  // namespace

void LineEdit::setText(std::string_view text) {
  text_.assign(text.substr(0, maxLength_));
  first_ = 0;
  moveTo(text_.size(), false);
}

void LineEdit::selectAll() {
  anchor_ = 0;
  // The anchor stays at the start, so a later extending move shrinks the selection from its end.
  cursor_ = text_.size();
  setSelection(0, cursor_);
}

void LineEdit::moveTo(std::size_t pos, bool extend) {
  cursor_ = std::min(pos, text_.size());
  if (!extend) anchor_ = cursor_;
  setSelection(anchor_, cursor_);
}

void LineEdit::setSelection(std::size_t a, std::size_t b) {
  selStart_ = std::min(a, b);
  selEnd_ = std::max(a, b);
}

void LineEdit::wordLeft(bool extend) {
  // Skips blanks, then the word before them: from the end of "ab cd " it stops at 3.
  std::size_t pos = cursor_;
  while (pos > 0 && !IsWordChar(text_[pos - 1])) --pos;
  while (pos > 0 && IsWordChar(text_[pos - 1])) --pos;
  moveTo(pos, extend);
}

void LineEdit::wordRight(bool extend) {
  // Skips the rest of the word, then the blanks, landing on the next word: from 0 in "ab cd" to 3.
  std::size_t pos = cursor_;
  while (pos < text_.size() && IsWordChar(text_[pos])) ++pos;
  while (pos < text_.size() && !IsWordChar(text_[pos])) ++pos;
  moveTo(pos, extend);
}

void LineEdit::deleteSelection() {
  text_.erase(selStart_, selEnd_ - selStart_);
  moveTo(selStart_, false);
}

bool LineEdit::type(char ch) {
  if (hasSelection()) deleteSelection();
  // At the end of the text overwrite mode has nothing to replace and appends instead, within the
  // limit.
  if (overwrite_ && cursor_ < text_.size()) {
    text_[cursor_] = ch;
  } else if (text_.size() < maxLength_) {
    text_.insert(cursor_, 1, ch);
  } else {
    return false;
  }
  moveTo(cursor_ + 1, false);
  return true;
}

void LineEdit::insert(std::string_view text) {
  if (hasSelection()) deleteSelection();
  // Computed after the selection is gone, so its room can be reused. The inner min keeps the
  // unsigned difference from wrapping.
  const std::string_view fits = text.substr(0, maxLength_ - std::min(maxLength_, text_.size()));
  text_.insert(cursor_, fits);
  moveTo(cursor_ + fits.size(), false);
}

void LineEdit::backspace() {
  if (hasSelection()) {
    deleteSelection();
  } else if (cursor_ > 0) {
    text_.erase(cursor_ - 1, 1);
    moveTo(cursor_ - 1, false);
  }
}

void LineEdit::deleteChar() {
  if (hasSelection()) {
    deleteSelection();
  } else if (cursor_ < text_.size()) {
    text_.erase(cursor_, 1);
    moveTo(cursor_, false);
  }
}

void LineEdit::scrollToCursor(std::size_t width) {
  if (width == 0) return;
  if (cursor_ < first_) first_ = cursor_;
  // Puts the cursor in the last column: cursor 12 and width 10 give first 3.
  if (cursor_ >= first_ + width) first_ = cursor_ - width + 1;
  // Never leave blank columns at the right while text is hidden at the left.
  std::size_t shown = text_.size() + 1;
  // The extra one in shown is the cursor's cell behind the text. With 5 characters, first 3 and
  // width 10, 6 < 13 resets first to 0.
  if (first_ > 0 && shown < first_ + width) first_ = shown > width ? shown - width : 0;
}

}  // namespace varnel
