/*
 * Draws a window's border, title and icons, and turns mouse presses on them into commands or
 * drags. The border is painted first and drawTop() then writes over its top row, so that order
 * matters. The columns and least widths of the icons stand both in drawTop() and in handleEvent()
 * and must be changed together. Close and zoom are queued as commands naming the window, while
 * moving and resizing start at once.
 */
#include "ui/core/frame.h"

#include <string>

#include "ui/core/window.h"

namespace varnel {

namespace {

struct Lines {
  std::uint8_t horizontal, vertical, topLeft, topRight, bottomLeft, bottomRight;
};

constexpr Lines Double{205, 186, 201, 187, 200, 188};
constexpr Lines Single{196, 179, 218, 191, 192, 217};
constexpr std::uint8_t CloseIcon = 254;
constexpr std::uint8_t ZoomIcon = 24;
constexpr std::uint8_t UnzoomIcon = 18;

}  // namespace

Frame::Frame(const Rect& bounds) : View(bounds) {
  growMode = Grow::HiX | Grow::HiY;
  eventMask |= Ev::Broadcast;
}

// Null when the owner is not a Window; draw() then paints a bare border and handleEvent() ignores
// the mouse.
Window* Frame::window() const {
  return dynamic_cast<Window*>(owner());
}

void Frame::draw(DrawContext& dc) {
  const Window* w = window();
  const bool active = owner() && owner()->hasState(State::Active);
  const bool dragging = owner() && owner()->hasState(State::Dragging);
  const std::uint8_t line = mapColor(active ? WindowColor::FrameActive : WindowColor::FramePassive);
  const std::uint8_t icon = mapColor(WindowColor::FrameIcon);
  // During a drag an active window changes to single lines but keeps its active colour.
  const Lines& l = active && !dragging ? Double : Single;
  const int wd = width();
  const int ht = height();
  dc.fill({1, 1, wd - 1, ht - 1}, ' ', mapColor(WindowColor::FramePassive));
  dc.fill({0, 0, wd, 1}, l.horizontal, line);
  dc.fill({0, ht - 1, wd, ht}, l.horizontal, line);
  dc.fill({0, 1, 1, ht - 1}, l.vertical, line);
  dc.fill({wd - 1, 1, wd, ht - 1}, l.vertical, line);
  dc.put(0, 0, l.topLeft, line);
  dc.put(wd - 1, 0, l.topRight, line);
  dc.put(0, ht - 1, l.bottomLeft, line);
  dc.put(wd - 1, ht - 1, l.bottomRight, line);
  if (w) drawTop(dc, *w, line, icon, active);
  // These two cells are the ones where handleEvent() starts a resize.
  if (w && active && (w->flags & WindowFlag::Grow) && ht > 1 && wd > 1) {
    dc.put(wd - 2, ht - 1, Single.horizontal, icon);
    dc.put(wd - 1, ht - 1, Single.bottomRight, icon);
  }
}

// left and right bound the free part of the row, right being exclusive. With width 30, both icons
// and a number, left is 5 and right goes from 25 to 23, so room is 16. A title of 16 would be
// centred at 7, but its trailing blank would touch the number, so it moves to 6.
void Frame::drawTop(DrawContext& dc, const Window& w, std::uint8_t line, std::uint8_t icon,
                    bool active) {
  const int wd = width();
  int left = 1;
  int right = wd - 1;
  if (active && (w.flags & WindowFlag::Close) && wd >= 8) {
    dc.text(2, 0, "[", line);
    dc.put(3, 0, CloseIcon, icon);
    dc.text(4, 0, "]", line);
    left = 5;
  }
  if (active && (w.flags & WindowFlag::Zoom) && wd >= 12) {
    dc.text(wd - 5, 0, "[", line);
    dc.put(wd - 4, 0, w.zoomed() ? UnzoomIcon : ZoomIcon, icon);
    dc.text(wd - 3, 0, "]", line);
    right = wd - 5;
  }
  // Just one column is set aside, hence only numbers of one digit are shown.
  if (w.number() > 0 && w.number() < 10 && right - left > 3) {
    right -= 2;
    dc.put(right, 0, static_cast<std::uint8_t>('0' + w.number()), line);
  }
  const int room = right - left - 2;
  if (room < 1) return;
  const std::string title = w.title(room);
  if (title.empty()) return;
  const int len = static_cast<int>(title.size());
  int x = (wd - len) / 2;
  if (x - 1 < left) x = left + 1;
  if (x + len + 1 > right) x = right - len - 1;
  dc.put(x - 1, 0, ' ', line);
  dc.text(x, 0, title, line);
  dc.put(x + len, 0, ' ', line);
}

void Frame::handleEvent(Event& event) {
  View::handleEvent(event);
  Window* w = window();
  if (!w || event.what != Ev::MouseDown) return;
  const Point p = makeLocal(event.mouse.where);
  const bool active = w->hasState(State::Active);
  const int wd = width();
  if (p.y == 0) {
    // Tested before the double click, so a double click on the close icon does not zoom. An
    // inactive window shows no icons, and a press on their columns counts as one on the bare title
    // row.
    if (active && (w->flags & WindowFlag::Close) && wd >= 8 && p.x >= 2 && p.x <= 4) {
      putEvent(Event::command(CmdClose, w));
    } else if ((w->flags & WindowFlag::Zoom) &&
               (event.mouse.doubleClick ||
                (active && wd >= 12 && p.x >= wd - 5 && p.x <= wd - 3))) {
      putEvent(Event::command(CmdZoom, w));
    } else if (w->flags & WindowFlag::Move) {
      w->dragWithMouse(event, false);
    }
    // A press on the top row is used up even when the window's flags allow no action.
    event.clear();
  } else if ((w->flags & WindowFlag::Grow) && p.y == height() - 1 && p.x >= wd - 2) {
    w->dragWithMouse(event, true);
    event.clear();
  }
}

}  // namespace varnel
