/*
 * Works out which items a list shows and keeps the focused one in view. Items run down each
 * column, then on to the next. Layout and range changes clamp first and scroll afterwards; setTop
 * alone may leave the focus outside the visible page.
 */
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
  // An empty list has focus 0, so callers must check the range before using it.
  focused_ = std::clamp(focused_, 0, std::max(range_ - 1, 0));
  setTop(top_);
  scrollToFocus();
}

void ListCursor::focus(int item) {
  focused_ = std::clamp(item, 0, std::max(range_ - 1, 0));
  scrollToFocus();
}

// The last page is filled from the end, so no column stands blank beside the last item.
int ListCursor::maxTop() const {
  return std::max(range_ - pageSize(), 0);
}

void ListCursor::setTop(int item) {
  const int top = std::clamp(item, 0, maxTop());
  // With 5 rows, 2 columns and 23 items, a top of 7 becomes 5, while the last page may start at
  // 13.
  top_ = columns_ == 1 || top == maxTop() ? top : top / rows_ * rows_;
}

void ListCursor::scrollToFocus() {
  if (focused_ < top_) {
    top_ = columns_ == 1 ? focused_ : focused_ / rows_ * rows_;
  } else if (focused_ >= top_ + pageSize()) {
    // In that same layout, focusing 12 from top 0 gives 10 - 5 = 5, which puts item 12 in the last
    // column.
    top_ = columns_ == 1 ? focused_ - rows_ + 1
                         : std::min(focused_ / rows_ * rows_ - rows_ * (columns_ - 1), maxTop());
  }
}

int ListCursor::itemAt(int column, int row) const {
  if (column < 0 || column >= columns_ || row < 0 || row >= rows_) return -1;
  int item = top_ + column * rows_ + row;
  return item < range_ ? item : -1;
}

}  // namespace varnel
