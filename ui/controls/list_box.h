// A list box showing a list of strings it keeps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/list_viewer.h"

namespace varnel {

class ListBox : public ListViewer {
 public:
  ListBox(const Rect& bounds, int columns, ScrollBar* scrollBar);

  const std::vector<std::string>& items() const { return items_; }
  // Replaces the list; the first item gets the focus.
  void newList(std::vector<std::string> items);

  std::string getText(int item, int maxWidth) const override;

 private:
  std::vector<std::string> items_;
};

}  // namespace varnel
