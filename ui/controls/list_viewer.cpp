#include "ui/controls/list_viewer.h"

#include <algorithm>

#include "ui/controls/scroll_bar.h"
#include "ui/core/group.h"
#include "ui/core/mouse_tracking.h"

namespace varnel {

namespace {

constexpr std::uint8_t Divider = 0xB3;  // single vertical line
constexpr int WheelLines = 3;

}  // namespace

ListViewer::ListViewer(const Rect& bounds, int columns, ScrollBar* scrollBar)
    : View(bounds), scrollBar_(scrollBar) {
  options |= Option::Selectable | Option::FirstClick;
  eventMask |= Ev::Broadcast;
  cursor_.setLayout(height(), columns);
}

void ListViewer::setRange(int range) {
  cursor_.setRange(range);
  updateScrollBar();
  drawView();
}

void ListViewer::updateScrollBar() {
  if (!scrollBar_) return;
  // In a list of several columns an arrow of the bar moves by one column, as Left and Right do.
  const int arrowStep = cursor_.columns() > 1 ? cursor_.rows() : 1;
  scrollBar_->setParams(focusedItem(), 0, std::max(range() - 1, 0), cursor_.pageSize(), arrowStep);
}

void ListViewer::focusItem(int item) {
  const int before = focusedItem();
  const int top = topItem();
  cursor_.focus(item);
  if (focusedItem() == before && topItem() == top) return;
  updateScrollBar();
  drawView();
  if (focusedItem() != before) Message(owner(), Ev::Broadcast, {CmdListFocusChanged, this});
}

// A notch scrolls three lines, or a whole column of a list in columns; the focus stays.
void ListViewer::scrollByWheel(int notches) {
  const int step = cursor_.columns() > 1 ? cursor_.rows() : WheelLines;
  const int top = topItem();
  cursor_.setTop(top + notches * step);
  if (topItem() != top) drawView();
}

void ListViewer::selectItem(int) {
  Message(owner(), Ev::Broadcast, {CmdListItemSelected, this});
}

int ListViewer::columnWidth() const {
  // At least 1, because itemAt divides by it.
  return std::max(width() / cursor_.columns(), 1);
}

int ListViewer::itemAt(Point local) const {
  if (local.x < 0 || local.x >= width()) return -1;
  // The last column takes the remainder: width 32 in 3 columns gives a width of 10, and x 31 gives
  // 3, cut to column 2.
  const int column = std::min(local.x / columnWidth(), cursor_.columns() - 1);
  return cursor_.itemAt(column, local.y);
}

void ListViewer::draw(DrawContext& dc) {
  const std::uint8_t normal = mapColor(DialogColor::ListNormal);
  const std::uint8_t current =
      mapColor(focused() ? DialogColor::ListFocused : DialogColor::ListSelected);
  const std::uint8_t divider = mapColor(DialogColor::ListDivider);
  dc.fill(extent(), ' ', normal);
  const int colWidth = columnWidth();
  for (int column = 0; column < cursor_.columns(); ++column) {
    const int left = column * colWidth;
    const bool last = column + 1 == cursor_.columns();
    const int right = last ? width() : left + colWidth - 1;  // the divider takes the last cell
    for (int row = 0; row < height(); ++row) {
      const int item = cursor_.itemAt(column, row);
      if (item >= 0) {
        const std::uint8_t color = item == focusedItem() ? current : normal;
        dc.fill({left, row, right, row + 1}, ' ', color);
        dc.text(left + 1, row, getText(item, right - left - 1).substr(0, right - left - 1), color);
      }
      if (!last) dc.put(right, row, Divider, divider);
    }
  }
}

bool ListViewer::handleKey(KeyCode code) {
  const int rows = cursor_.rows();
  const bool columns = cursor_.columns() > 1;
  // The sums below may fall outside the list; focusItem clamps them.
  switch (code) {
    case Key::Up:
      focusItem(focusedItem() - 1);
      return true;
    case Key::Down:
      focusItem(focusedItem() + 1);
      return true;
    case Key::Left:
      if (columns) focusItem(focusedItem() - rows);
      // False in a single column leaves the key unused, so the event goes on to others.
      return columns;
    case Key::Right:
      if (columns) focusItem(focusedItem() + rows);
      return columns;
    case Key::PageUp:
      focusItem(focusedItem() - cursor_.pageSize());
      return true;
    case Key::PageDown:
      focusItem(focusedItem() + cursor_.pageSize());
      return true;
    case Key::Home:
    case Ctrl(Key::PageUp):
      focusItem(0);
      return true;
    case Key::End:
    case Ctrl(Key::PageDown):
      focusItem(range() - 1);
      return true;
    case Key::Enter:
    case ' ':
      if (range() > 0) selectItem(focusedItem());
      // In an empty list Enter and Space are likewise left to others.
      return range() > 0;
  }
  return false;
}

void ListViewer::trackClick(const Event& press) {
  const int item = itemAt(makeLocal(press.mouse.where));
  if (item < 0) return;
  // A double click selects only the item that already has the focus; on another item it acts as a
  // plain press.
  if (press.mouse.doubleClick && item == focusedItem()) {
    selectItem(item);
    return;
  }
  focusItem(item);
  // Dragged past an edge, the focus creeps on by an item (a column sideways) per event.
  TrackMouse(*this, [this](const Event& event) {
    const Point p = makeLocal(event.mouse.where);
    // Zero makes a sideways drag in a single column a focusItem call without effect. Past a corner
    // the vertical direction wins, as it is tested first.
    const int columnStep = cursor_.columns() > 1 ? cursor_.rows() : 0;
    if (p.y < 0)
      focusItem(focusedItem() - 1);
    else if (p.y >= height())
      focusItem(focusedItem() + 1);
    else if (p.x < 0)
      focusItem(focusedItem() - columnStep);
    else if (p.x >= width())
      focusItem(focusedItem() + columnStep);
    else if (int under = itemAt(p); under >= 0)
      focusItem(under);
  });
}

void ListViewer::handleEvent(Event& event) {
  View::handleEvent(event);
  switch (event.what) {
    case Ev::MouseDown:
      trackClick(event);
      event.clear();
      break;
    case Ev::MouseWheel:
      scrollByWheel(event.mouse.wheel);
      event.clear();
      break;
    case Ev::KeyDown:
      if (focused() && handleKey(event.key.code)) event.clear();
      break;
    case Ev::Broadcast:
      if (!scrollBar_ || event.message.source != scrollBar_) break;
      if (event.message.command == CmdScrollBarChanged)
        focusItem(scrollBar_->value());
      else if (event.message.command == CmdScrollBarClicked)
        select();
      break;
  }
}

void ListViewer::setState(std::uint16_t flags, bool on) {
  View::setState(flags, on);
  // The colour of the focused item depends on whether the view has the focus.
  if (flags & (State::Focused | State::Active)) drawView();
}

void ListViewer::changeBounds(const Rect& bounds) {
  View::changeBounds(bounds);
  // The number of columns is kept and the rows follow the height; the bar is updated afterwards
  // because its page size changes with them.
  cursor_.setLayout(height(), cursor_.columns());
  updateScrollBar();
}

}  // namespace varnel
