/*
 * Shows one menu as a framed box and keeps track of the highlighted item, -1 for none. It has no
 * event loop: the menu bar's loop calls its selecting methods, which redraw the box when the
 * highlight changes. Item i stands on row i + 1, under the top border, and sizing, drawing and the
 * mouse lookup all rely on that. Separators cannot be highlighted, but disabled items can.
 */
#include "ui/core/menu_box.h"

#include <algorithm>

#include "ui/core/hot_text.h"
#include "ui/core/palette.h"

namespace varnel {

namespace {

constexpr std::uint8_t Horizontal = 196, Vertical = 179;
constexpr std::uint8_t TopLeft = 218, TopRight = 191, BottomLeft = 192, BottomRight = 217;
constexpr std::uint8_t TeeLeft = 195, TeeRight = 180;

}  // namespace

MenuItemAttributes MenuItemColors(const View& view, bool selected, bool enabled) {
  const std::uint8_t text =
      view.mapColor(selected ? (enabled ? AppColor::MenuSelected : AppColor::MenuSelectedDisabled)
                             : (enabled ? AppColor::MenuNormal : AppColor::MenuDisabled));
  const std::uint8_t hot =
      enabled ? view.mapColor(selected ? AppColor::MenuSelectedShortcut : AppColor::MenuShortcut)
              : text;
  return {text, hot};
}

// The 4 extra columns are a border and a blank on each side. An item "~O~pen" with key text "F3"
// needs 4 + 2 + 2 = 8 columns, so the box is 12 wide.
Point MenuBox::sizeFor(const Menu& menu) {
  int inner = 0;
  for (const MenuItem& item : menu.items) {
    int w = HotTextWidth(item.text);
    if (!item.keyText.empty()) w += 2 + static_cast<int>(item.keyText.size());
    inner = std::max(inner, w);
  }
  return {inner + 4, static_cast<int>(menu.items.size()) + 2};
}

MenuBox::MenuBox(Point corner, const Menu& menu)
    : View({corner, corner + sizeFor(menu)}), menu_(menu) {
  options |= Option::Shadow;
}

// A separator or an index out of range leaves the highlight where it was; -1 removes it.
void MenuBox::select(int index) {
  const int n = static_cast<int>(menu_.items.size());
  if (index < -1 || index >= n || (index >= 0 && menu_.items[index].isSeparator())) return;
  if (index == selected_) return;
  selected_ = index;
  drawView();
}

void MenuBox::move(int step) {
  const int n = static_cast<int>(menu_.items.size());
  if (n == 0) return;
  int i = selected_;
  for (int tries = 0; tries < n; ++tries) {
    // With no highlight, a step down starts at the first item and a step up at the last. Adding n
    // covers the negative remainder: with 4 items, -1 from item 0 gives 3. A menu of separators
    // only ends after n tries.
    i = i < 0 ? (step > 0 ? 0 : n - 1) : ((i + step) % n + n) % n;
    if (!menu_.items[i].isSeparator()) {
      select(i);
      return;
    }
  }
}

void MenuBox::selectEnd(int step) {
  const int n = static_cast<int>(menu_.items.size());
  for (int k = 0; k < n; ++k) {
    const int i = step > 0 ? k : n - 1 - k;
    if (menu_.items[i].enabled()) {
      select(i);
      return;
    }
  }
  // Clearing the highlight makes move() start from the end the step calls for.
  selected_ = -1;
  move(step);  // nothing can be chosen: the first (or last) item all the same
}

void MenuBox::selectFirst() {
  selectEnd(1);
}

void MenuBox::selectLast() {
  selectEnd(-1);
}

// Looks at the row only; the caller checks that the mouse is over the box.
int MenuBox::itemAtRow(int globalY) const {
  const int i = makeLocal({0, globalY}).y - 1;
  if (i < 0 || i >= static_cast<int>(menu_.items.size()) || menu_.items[i].isSeparator()) return -1;
  return i;
}

int MenuBox::itemWithHotLetter(std::uint8_t letter) const {
  // Items without a hot letter give 0 too and would match.
  if (letter == 0) return -1;
  for (std::size_t i = 0; i < menu_.items.size(); ++i)
    if (HotLetter(menu_.items[i].text) == letter) return static_cast<int>(i);
  return -1;
}

void MenuBox::draw(DrawContext& dc) {
  const std::uint8_t normal = mapColor(AppColor::MenuNormal);
  const int w = width();
  const int h = height();
  dc.fill({0, 0, w, h}, ' ', normal);
  dc.fill({1, 0, w - 1, 1}, Horizontal, normal);
  dc.fill({1, h - 1, w - 1, h}, Horizontal, normal);
  dc.put(0, 0, TopLeft, normal);
  dc.put(w - 1, 0, TopRight, normal);
  dc.put(0, h - 1, BottomLeft, normal);
  dc.put(w - 1, h - 1, BottomRight, normal);
  for (int i = 0; i < static_cast<int>(menu_.items.size()); ++i) {
    const MenuItem& item = menu_.items[i];
    const int y = i + 1;
    if (item.isSeparator()) {
      dc.fill({1, y, w - 1, y + 1}, Horizontal, normal);
      dc.put(0, y, TeeLeft, normal);
      dc.put(w - 1, y, TeeRight, normal);
      continue;
    }
    dc.put(0, y, Vertical, normal);
    dc.put(w - 1, y, Vertical, normal);
    const auto [text, hot] = MenuItemColors(*this, i == selected_, item.enabled());
    // Fills the whole row between the borders, so the highlight also covers the gap before the key
    // text.
    dc.fill({1, y, w - 1, y + 1}, ' ', text);
    dc.hotText(2, y, item.text, text, hot);
    // Right-aligned with a blank before the border: in a box 12 wide "F3" takes columns 8 and 9.
    if (!item.keyText.empty())
      dc.text(w - 2 - static_cast<int>(item.keyText.size()), y, item.keyText, text);
  }
}

}  // namespace varnel
