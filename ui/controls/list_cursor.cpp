#include "ui/controls/list_cursor.h"

#include <algorithm>

namespace varnel {

void ListCursor::setLayout(int rows, int columns) {
  rows_ = std::max(rows, 1);
  columns_ = std::max(columns, 1);
  setTop(top_);
  scrollToFocus();
}

void ListCursor::setRange(int range) {
  range_ = std::max(range, 0);
  focused_ = std::clamp(focused_, 0, std::max(range_ - 1, 0));
  setTop(top_);
  scrollToFocus();
}

void ListCursor::focus(int item) {
  focused_ = std::clamp(item, 0, std::max(range_ - 1, 0));
  scrollToFocus();
}

int ListCursor::maxTop() const {
  if (columns_ == 1) return std::max(range_ - rows_, 0);
  int lastColumnStart = std::max(range_ - 1, 0) / rows_ * rows_;
  return std::max(lastColumnStart - rows_ * (columns_ - 1), 0);
}

void ListCursor::setTop(int item) {
  int top = std::clamp(item, 0, maxTop());
  top_ = columns_ == 1 ? top : top / rows_ * rows_;
}

void ListCursor::scrollToFocus() {
  if (focused_ < top_) {
    top_ = columns_ == 1 ? focused_ : focused_ / rows_ * rows_;
  } else if (focused_ >= top_ + pageSize()) {
    top_ = columns_ == 1 ? focused_ - rows_ + 1 : focused_ / rows_ * rows_ - rows_ * (columns_ - 1);
  }
}

int ListCursor::itemAt(int column, int row) const {
  if (column < 0 || column >= columns_ || row < 0 || row >= rows_) return -1;
  int item = top_ + column * rows_ + row;
  return item < range_ ? item : -1;
}

}  // namespace varnel
