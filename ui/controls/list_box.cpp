#include "ui/controls/list_box.h"

namespace varnel {

ListBox::ListBox(const Rect& bounds, int columns, ScrollBar* scrollBar)
    : ListViewer(bounds, columns, scrollBar) {}

void ListBox::newList(std::vector<std::string> items) {
  items_ = std::move(items);
  // The range must be set before the focus, which is clamped against it.
  setRange(static_cast<int>(items_.size()));
  focusItem(0);
  drawView();
}

std::string ListBox::getText(int item, int maxWidth) const {
  if (item < 0 || item >= static_cast<int>(items_.size()) || maxWidth <= 0) return {};
  return items_[item].substr(0, maxWidth);
}

}  // namespace varnel
