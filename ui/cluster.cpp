/*
 * Lays marked items out column by column and turns keys and clicks into a focused item and a
 * 16-bit value. Input enters at handleEvent, which finds the item through handleKey or itemAt;
 * moveTo then makes it the focused one and press acts on it. Drawing, cursor placement and hit
 * testing all take their left edges from column, so the three agree as long as the layout is
 * changed there.
 */
#include "ui/cluster.h"

#include <algorithm>
#include <cstring>

#include "ui/hot_text.h"

namespace varnel {

namespace {

constexpr int kIconWidth = 5;  // " [ ] "

}  // namespace

Cluster::Cluster(const Rect& bounds, std::vector<std::string> items)
    : View(bounds), items_(std::move(items)) {
  options |= Option::Selectable | Option::FirstClick | Option::PostProcess;
  // Column 2 is the inside of the first item's box, where draw puts the mark.
  setCursor(2, 0);
}

void Cluster::setValue(std::uint16_t value) {
  value_ = value;
  drawView();
}

// Adds up the full columns before the item's own, each as wide as its longest text plus the box
// and one blank. With 2 rows and texts of 4 and 3 cells in the first column, items 0 and 1 start
// at 0 and item 2 at 4 + 5 + 1 = 10.
int Cluster::column(int item) const {
  const int rows = std::max(height(), 1);
  int x = 0;
  for (int start = 0; start + rows <= item; start += rows) {
    int widest = 0;
    for (int i = start; i < start + rows && i < itemCount(); ++i)
      widest = std::max(widest, HotTextWidth(items_[i]));
    x += widest + kIconWidth + 1;
  }
  return x;
}

int Cluster::itemAt(Point local) const {
  if (local.y < 0 || local.y >= height()) return -1;
  const int rows = std::max(height(), 1);
  // Items in the same row lie `rows` apart: with 3 rows, a click in row 1 tests items 1, 4, 7 and
  // so on.
  for (int first = local.y; first < itemCount(); first += rows) {
    const int left = column(first);
    const int right = first + rows < itemCount() ? column(first + rows) : width();
    if (local.x >= left && local.x < right) return first;
  }
  return -1;
}

void Cluster::draw(DrawContext& dc) {
  const std::uint8_t normal = mapColor(DialogColor::ClusterNormal);
  const std::uint8_t selected = mapColor(DialogColor::ClusterSelected);
  const std::uint8_t hot = mapColor(DialogColor::ClusterShortcut);
  const std::uint8_t disabled = mapColor(DialogColor::ClusterDisabled);
  dc.fill(extent(), ' ', hasState(State::Disabled) ? disabled : normal);
  for (int i = 0; i < itemCount(); ++i) {
    const int x = column(i);
    const int y = i % std::max(height(), 1);
    std::uint8_t color = normal;
    if (hasState(State::Disabled))
      color = disabled;
    else if (i == sel_ && focused())
      color = selected;
    dc.text(x, y, icon(), color);
    if (marked(i)) dc.put(x + 2, y, markChar(), color);
    dc.hotText(x + kIconWidth, y, items_[i], color, hasState(State::Disabled) ? color : hot);
  }
}

void Cluster::setState(std::uint16_t flags, bool on) {
  View::setState(flags, on);
  if (flags & State::Focused) {
    // This nested call does not carry the Focused bit, so it does not come back here again.
    setState(State::CursorVisible, on);
    drawView();
  }
}

void Cluster::moveTo(int item) {
  if (itemCount() == 0) return;
  // Clamping lets the arrow keys ask for items past either end: Left from item 1 with 3 rows asks
  // for -2 and lands on 0.
  sel_ = std::clamp(item, 0, itemCount() - 1);
  setCursor(column(sel_) + 2, sel_ % std::max(height(), 1));
  movedTo(sel_);
  drawView();
}

bool Cluster::handleKey(Event& event) {
  const KeyCode code = event.key.code;
  const std::uint8_t letter = HotLetterOfKey(code);
  // Hot letters are tried before the focus test, so they work while another view has the focus.
  // When two items share a letter, the first one wins.
  for (int i = 0; letter && i < itemCount(); ++i) {
    if (HotLetter(items_[i]) != letter) continue;
    select();
    moveTo(i);
    press(i);
    drawView();
    return true;
  }
  if (!focused()) return false;
  const int rows = std::max(height(), 1);
  switch (code) {
    case Key::Up:
      moveTo(sel_ - 1);
      return true;
    case Key::Down:
      moveTo(sel_ + 1);
      return true;
    case Key::Left:
      moveTo(sel_ - rows);
      return true;
    case Key::Right:
      moveTo(sel_ + rows);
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
    // A click inside the view is consumed even when it hits no item.
    event.clear();
  } else if (event.what == Ev::KeyDown && handleKey(event)) {
    event.clear();
  }
}

void Cluster::getData(void* record) const {
  std::memcpy(record, &value_, sizeof value_);
}

void Cluster::setData(const void* record) {
  std::memcpy(&value_, record, sizeof value_);
  drawView();
}

}  // namespace varnel
