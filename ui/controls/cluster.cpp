/*
 * Lays out marked items in columns, top to bottom and then left to right, and turns clicks and
 * keys into moves and presses. The layout is worked out afresh from columnStarts whenever it is
 * needed, so drawing, hit testing and the cursor agree. A derived class supplies the meaning of
 * value_ through marked and press, and moveTo is the one place that changes sel_.
 */
#include "ui/controls/cluster.h"

#include <algorithm>

#include "ui/core/hot_text.h"

namespace varnel {

namespace {

// An icon() string must be this wide, with the place for its mark at offset 2, where draw puts
// markChar and moveTo the cursor.
constexpr int IconWidth = 5;  // " [ ] "

}  // namespace

Cluster::Cluster(const Rect& bounds, std::vector<std::string> items)
    : View(bounds), items_(std::move(items)) {
  options |= Option::Selectable | Option::FirstClick | Option::PostProcess;
  setCursor(2, 0);
}

void Cluster::setValue(std::uint16_t value) {
  value_ = value;
  drawView();
}

int Cluster::rows() const {
  // Never 0, even for an empty view: columnStarts steps by this number and would not end, and draw
  // divides by it.
  return std::max(height(), 1);
}

// A column is as wide as its widest item plus the icon and one blank. With 2 rows and texts 4, 6
// and 3 wide, the first column takes 6 + 5 + 1 = 12, so the starts are 0 and 12.
std::vector<int> Cluster::columnStarts() const {
  std::vector<int> starts;
  int x = 0;
  for (int first = 0; first < itemCount(); first += rows()) {
    starts.push_back(x);
    int widest = 0;
    for (int i = first; i < first + rows() && i < itemCount(); ++i)
      widest = std::max(widest, HotTextWidth(items_[i]));
    x += widest + IconWidth + 1;
  }
  return starts;
}

int Cluster::itemAt(Point local) const {
  if (local.y < 0 || local.y >= rows()) return -1;
  const std::vector<int> starts = columnStarts();
  // Finds the first column that starts right of the point; the one before it holds the point. With
  // starts 0 and 12, x = 11 falls in column 0 and x = 12 in column 1. Three items in 2 rows leave
  // row 1 of column 1 empty: 1 * 2 + 1 = 3 is no item, so -1.
  auto column = std::upper_bound(starts.begin(), starts.end(), local.x);
  if (column == starts.begin()) return -1;
  const int item = static_cast<int>(column - starts.begin() - 1) * rows() + local.y;
  return item < itemCount() ? item : -1;
}

void Cluster::draw(DrawContext& dc) {
  const std::uint8_t normal = mapColor(DialogColor::ClusterNormal);
  const std::uint8_t selected = mapColor(DialogColor::ClusterSelected);
  const std::uint8_t hot = mapColor(DialogColor::ClusterShortcut);
  const std::uint8_t disabled = mapColor(DialogColor::ClusterDisabled);
  dc.fill(extent(), ' ', hasState(State::Disabled) ? disabled : normal);
  const std::vector<int> starts = columnStarts();
  for (int i = 0; i < itemCount(); ++i) {
    const int x = starts[i / rows()];
    const int y = i % rows();
    std::uint8_t color = normal;
    if (hasState(State::Disabled))
      color = disabled;
    else if (i == sel_ && focused())
      color = selected;
    dc.text(x, y, icon(), color);
    if (marked(i)) dc.put(x + 2, y, markChar(), color);
    dc.hotText(x + IconWidth, y, items_[i], color, hasState(State::Disabled) ? color : hot);
  }
}

void Cluster::setState(std::uint16_t flags, bool on) {
  View::setState(flags, on);
  if (flags & State::Focused) {
    setState(State::CursorVisible, on);
    drawView();
  }
}

void Cluster::moveTo(int item) {
  if (itemCount() == 0) return;
  // Moves stop at the ends instead of wrapping. With 3 items in 2 rows, Right from item 1 asks for
  // 3 and lands on 2.
  sel_ = std::clamp(item, 0, itemCount() - 1);
  setCursor(columnStarts()[sel_ / rows()] + 2, sel_ % rows());
  movedTo(sel_);
  drawView();
}

bool Cluster::handleKey(Event& event) {
  const KeyCode code = event.key.code;
  const std::uint8_t letter = HotLetterOfKey(code);
  // Hot letters are tried before the focus test below, since they also work from outside the
  // cluster. The first item with the letter wins.
  for (int i = 0; letter && i < itemCount(); ++i) {
    if (HotLetter(items_[i]) != letter) continue;
    select();
    moveTo(i);
    press(i);
    drawView();
    return true;
  }
  if (!focused() || itemCount() == 0) return false;
  switch (code) {
    case Key::Up:
      moveTo(sel_ - 1);
      return true;
    case Key::Down:
      moveTo(sel_ + 1);
      return true;
    case Key::Left:
      moveTo(sel_ - rows());
      return true;
    case Key::Right:
      moveTo(sel_ + rows());
      return true;
    case ' ':
      press(sel_);
      drawView();
      return true;
  }
  return false;
}

void Cluster::handleEvent(Event& event) {
  View::handleEvent(event);
  if (hasState(State::Disabled)) return;
  if (event.what == Ev::MouseDown && containsMouse(event)) {
    const int item = itemAt(makeLocal(event.mouse.where));
    if (item >= 0) {
      moveTo(item);
      press(item);
      drawView();
    }
    // A click between the items is used up as well.
    event.clear();
  } else if (event.what == Ev::KeyDown && handleKey(event)) {
    event.clear();
  }
}

}  // namespace varnel
