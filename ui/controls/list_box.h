// A list box showing a list of strings it keeps. Its data record is a ListBoxRecord: setData
// copies the list pointed to (none: keeps the list) and focuses the item; getData gives a
// pointer to the box's own list, valid while the box lives and the list is not replaced.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/list_viewer.h"

namespace varnel {

struct ListBoxRecord {
  const std::vector<std::string>* items;
  std::int32_t focused;
};

class ListBox : public ListViewer {
 public:
  ListBox(const Rect& bounds, int columns, ScrollBar* scrollBar);

  const std::vector<std::string>& items() const { return items_; }
  // Replaces the list; the first item gets the focus.
  void newList(std::vector<std::string> items);

  std::string getText(int item, int maxWidth) const override;
  std::size_t dataSize() const override { return sizeof(ListBoxRecord); }
  void getData(void* record) const override;
  void setData(const void* record) override;

 private:
  std::vector<std::string> items_;
};

}  // namespace varnel
