/*
 * Arranges and switches the overlapping windows a group holds, in a list that runs from front to
 * back. Commands arrive through handleEvent, which offers them to the group and its subviews first
 * and acts only on those left uncleared. Tiling and cascading place a copied list of windows,
 * while switching walks the children themselves.
 */
#include "ui/core/desktop.h"

#include <cmath>

namespace varnel {

namespace {

bool Switchable(const View* v) {
  return v->visible() && (v->options & Option::Selectable);
}

}  // namespace

Desktop::Desktop(const Rect& bounds) : Group(bounds) {
  options |= Option::Selectable;
  growMode = Grow::HiX | Grow::HiY;
  eventMask |= Ev::Broadcast;
}

void Desktop::drawBackground(DrawContext& dc) {
  dc.fill(extent(), pattern, mapColor(1));
}

std::vector<View*> Desktop::tileableWindows() const {
  std::vector<View*> out;
  for (View* v : children())
    if (v->visible() && (v->options & Option::Tileable)) out.push_back(v);
  return out;
}

void Desktop::tile() {
  const std::vector<View*> windows = tileableWindows();
  const int n = static_cast<int>(windows.size());
  // With no windows, columns would be 0 and the next division would fail.
  if (n == 0) return;
  // 5 windows give 3 columns and 2 rows; the last row shares the full width between its 2 windows.
  const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  const int rows = (n + columns - 1) / columns;
  const int w = width();
  const int h = height();
  for (int i = 0; i < n; ++i) {
    const int row = i / columns;
    const int inRow = row == rows - 1 ? n - row * columns : columns;
    const int col = i % columns;
    // Multiplying before dividing makes neighbours share an edge, so rounding leaves no gap: 80
    // cells in 3 columns split at 0, 26, 53 and 80.
    windows[i]->locate(
        {col * w / inRow, row * h / rows, (col + 1) * w / inRow, (row + 1) * h / rows});
  }
}

void Desktop::cascade() {
  const std::vector<View*> windows = tileableWindows();
  const int n = static_cast<int>(windows.size());
  for (int i = 0; i < n; ++i) {
    // windows[n - 1] is the rearmost: it gets the smallest offset.
    const int offset = n - 1 - i;
    Point min, max;
    windows[i]->sizeLimits(min, max);
    // The offset stops where the window would become smaller than its minimum, since its right and
    // bottom edges stay at the desktop's.
    const int dx = std::max(0, std::min(offset, width() - min.x));
    const int dy = std::max(0, std::min(offset, height() - min.y));
    windows[i]->locate({dx, dy, width(), height()});
  }
}

void Desktop::nextWindow() {
  for (auto it = children().rbegin(); it != children().rend(); ++it) {
    if (Switchable(*it)) {
      if (*it != current()) (*it)->select();
      return;
    }
  }
}

void Desktop::previousWindow() {
  View* cur = current();
  if (!cur) return;
  View* rearmost = nullptr;
  for (View* v : children())
    if (Switchable(v) && v != cur) rearmost = v;
  if (!rearmost) return;
  View* behind = nullptr;  // the view right behind the rearmost visible one
  bool found = false;
  for (View* v : children()) {
    if (found) {
      behind = v;
      break;
    }
    found = v == rearmost;
  }
  // A null behind means the very back. If behind is the current window itself, it already stands
  // there and nothing moves.
  placeBefore(cur, behind);
  for (View* v : children()) {
    if (Switchable(v)) {
      v->select();
      break;
    }
  }
}

void Desktop::handleEvent(Event& event) {
  Group::handleEvent(event);
  if (event.what != Ev::Command) return;
  switch (event.message.command) {
    case CmdNext:
      nextWindow();
      break;
    case CmdPrev:
      previousWindow();
      break;
    case CmdTile:
      tile();
      break;
    case CmdCascade:
      cascade();
      break;
    default:
      // Returns without clearing, so the caller still sees the command as unhandled.
      return;
  }
  event.clear();
}

}  // namespace varnel
