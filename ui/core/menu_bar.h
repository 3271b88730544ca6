// The menu bar: the titles of the pull-down menus on one row. Alt and a title's hot letter or
// a click opens a menu; the hot keys of all items work while the menus are closed.
#pragma once

#include "platform/heap_budget.h"
#include "ui/core/menu.h"
#include "ui/core/view.h"

namespace varnel {

class MenuBar : public View {
 public:
  // The menu's items are charged to the memory budget while the bar lives.
  MenuBar(const Rect& bounds, Menu menu);

  const Menu& menu() const { return menu_; }
  // The title being shown open, -1 while the menus are closed.
  int openTitle() const { return selected_; }
  // Column of title `index` on the bar, and the title at a column (-1 for none).
  int titleX(int index) const;
  int titleAt(int x) const;

  // Opens the menu of title `index` and runs the menus until an item is chosen (its command
  // is returned) or they are closed (0 is returned).
  Command runMenu(int index, bool byMouse);

  void draw(DrawContext& dc) override;
  void handleEvent(Event& event) override;

 private:
  Menu menu_;
  BudgetCharge menuCharge_;
  int selected_ = -1;
};

}  // namespace varnel
