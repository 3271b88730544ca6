// A pull-down menu on screen: a framed box of items with one of them selected.
#pragma once

#include "ui/core/menu.h"
#include "ui/core/view.h"

namespace varnel {

struct MenuItemAttributes {
  std::uint8_t text;
  std::uint8_t hot;  // the hot letter
};

// The attributes of a menu item as `view` shows it, chosen or not, enabled or greyed.
MenuItemAttributes MenuItemColors(const View& view, bool selected, bool enabled);

class MenuBox : public View {
 public:
  // The box for `menu` with its top-left corner at `corner`.
  MenuBox(Point corner, const Menu& menu);

  // The size a box for the menu takes.
  static Point sizeFor(const Menu& menu);

  const Menu& menu() const { return menu_; }
  int selected() const { return selected_; }
  // Selects item `index` (not a separator; -1 for none) and redraws.
  void select(int index);
  // Moves the selection by `step` items (skipping separators, wrapping), or to the first (from
  // -1 forwards) or last item.
  void move(int step);
  // Selects the first (last) item that can be chosen; when none can, the first (last) item.
  void selectFirst();
  void selectLast();
  // The item on screen row `globalY`, -1 for none or a separator.
  int itemAtRow(int globalY) const;
  // The item whose hot letter is `letter`, -1 for none.
  int itemWithHotLetter(std::uint8_t letter) const;

  void draw(DrawContext& dc) override;

 private:
  void selectEnd(int step);

  const Menu& menu_;
  int selected_ = -1;
};

}  // namespace varnel
