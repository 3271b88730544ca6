// Focus and scroll arithmetic of a list shown top to bottom in one or more columns.
#pragma once

namespace varnel {

class ListCursor {
 public:
  int range() const { return range_; }
  int focused() const { return focused_; }
  int top() const { return top_; }
  int rows() const { return rows_; }
  int columns() const { return columns_; }
  int pageSize() const { return rows_ * columns_; }

  // The visible area: `rows` items per column, `columns` columns (each at least 1).
  void setLayout(int rows, int columns);
  // The number of items; the focus is kept where it still exists.
  void setRange(int range);
  // Focuses item (clamped to the list) and scrolls so that it is visible: one item at a time with
  // one column, a whole column at a time with several; the last page is always full.
  void focus(int item);
  void setTop(int item);
  // The item shown at a column and row of the area, or -1 for an empty cell.
  int itemAt(int column, int row) const;

 private:
  void scrollToFocus();
  int maxTop() const;

  int range_ = 0;
  int focused_ = 0;
  int top_ = 0;
  int rows_ = 1;
  int columns_ = 1;
};

}  // namespace varnel
