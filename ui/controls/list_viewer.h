// A list of items in one or more columns with a scroll bar (vertical or horizontal) that
// follows the focused item. The arrows, page keys, Home and End, clicks and drags move the
// focus, the wheel scrolls without moving it; Enter, Space or a double click select the focused
// item, which broadcasts CmdListItemSelected to the owner. Every change of the focus broadcasts
// CmdListFocusChanged.
#pragma once

#include <string>

#include "ui/controls/list_cursor.h"
#include "ui/core/view.h"

namespace varnel {

class ScrollBar;

class ListViewer : public View {
 public:
  ListViewer(const Rect& bounds, int columns, ScrollBar* scrollBar);

  int range() const { return cursor_.range(); }
  int focusedItem() const { return cursor_.focused(); }
  int topItem() const { return cursor_.top(); }
  ScrollBar* scrollBar() const { return scrollBar_; }

  void setRange(int range);
  // Focuses the item (clamped to the list) and scrolls it into view.
  void focusItem(int item);
  // The text of an item in at most maxWidth columns.
  virtual std::string getText(int item, int maxWidth) const = 0;
  virtual void selectItem(int item);

  void draw(DrawContext& dc) override;
  void handleEvent(Event& event) override;
  void setState(std::uint16_t flags, bool on) override;
  void changeBounds(const Rect& bounds) override;

 protected:
  int columnWidth() const;
  // The item under a point of the view, -1 for none.
  int itemAt(Point local) const;

 private:
  bool handleKey(KeyCode code);
  void trackClick(const Event& press);
  void scrollByWheel(int notches);
  void updateScrollBar();

  ListCursor cursor_;
  ScrollBar* scrollBar_;
};

}  // namespace varnel
