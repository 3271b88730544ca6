/*
 * Feeds a ListViewer from a vector of strings it owns, and exchanges list and focus through a
 * ListBoxRecord.
 */
#include "ui/controls/list_box.h"

#include <cstring>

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

void ListBox::getData(void* record) const {
  const ListBoxRecord data{&items_, focusedItem()};
  std::memcpy(record, &data, sizeof data);
}

void ListBox::setData(const void* record) {
  ListBoxRecord data;
  std::memcpy(&data, record, sizeof data);
  // The copy is made before items_ is replaced, so a record from this box's own getData can be
  // passed back.
  if (data.items) newList(std::vector<std::string>(*data.items));
  // Comes last because newList puts the focus on item 0.
  focusItem(data.focused);
}

}  // namespace varnel
