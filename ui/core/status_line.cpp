/*
 * Shows a row of command items and turns a hot key or a click into the item's command by rewriting
 * the event in place. Drawing and hit testing share one layout rule, so they agree on where an
 * item lies. Drawing also records which commands were enabled, and the command set broadcast
 * redraws when that record is out of date.
 */
#include "ui/core/status_line.h"

#include "ui/core/hot_text.h"
#include "ui/core/palette.h"

namespace varnel {

StatusLine::StatusLine(const Rect& bounds, std::vector<StatusItem> items)
    : View(bounds), items_(std::move(items)) {
  growMode = Grow::LoY | Grow::HiX | Grow::HiY;
  eventMask |= Ev::Broadcast;
}

// Each shown item takes its text width plus a blank on both sides. With widths 7 and 4 the texts
// start at columns 1 and 10.
int StatusLine::itemX(int index) const {
  int x = 1;
  for (int i = 0; i < index; ++i)
    if (!items_[i].text.empty()) x += HotTextWidth(items_[i].text) + 2;
  return x;
}

int StatusLine::itemAt(int x) const {
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    if (items_[i].text.empty()) continue;
    // The blanks belong to the item: in that example columns 0 to 8 hit the first item and 9 the
    // second.
    const int left = itemX(i) - 1;
    if (x >= left && x < left + HotTextWidth(items_[i].text) + 2) return i;
  }
  return -1;
}

void StatusLine::update() {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (i >= drawnEnabled_.size() || drawnEnabled_[i] != commandEnabled(items_[i].command)) {
      drawView();
      return;
    }
  }
}

void StatusLine::draw(DrawContext& dc) {
  dc.fill(extent(), ' ', mapColor(AppColor::MenuNormal));
  drawnEnabled_.assign(items_.size(), false);
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    const StatusItem& item = items_[i];
    const bool on = commandEnabled(item.command);
    // Recorded before hidden items are skipped, because update() compares those too.
    drawnEnabled_[i] = on;
    if (item.text.empty()) continue;
    const bool sel = i == pressed_;
    const std::uint8_t text =
        mapColor(sel ? (on ? AppColor::MenuSelected : AppColor::MenuSelectedDisabled)
                     : (on ? AppColor::MenuNormal : AppColor::MenuDisabled));
    const std::uint8_t hot =
        on ? mapColor(sel ? AppColor::MenuSelectedShortcut : AppColor::MenuShortcut) : text;
    const int x = itemX(i);
    dc.put(x - 1, 0, ' ', text);
    const int end = dc.hotText(x, 0, item.text, text, hot);
    dc.put(end, 0, ' ', text);
  }
}

void StatusLine::handleEvent(Event& event) {
  View::handleEvent(event);
  if (event.what == Ev::KeyDown) {
    for (const StatusItem& item : items_) {
      if (item.key == Key::None || item.key != event.key.code) continue;
      if (commandEnabled(item.command))
        event = Event::command(item.command);
      else
        event.clear();
      // The first item with the key settles it; a disabled one still swallows the key.
      return;
    }
  } else if (event.what == Ev::MouseDown && containsMouse(event)) {
    pressed_ = itemAt(makeLocal(event.mouse.where).x);
    drawView();
    Event e = event;
    // Reads events here until the release, so the highlight follows the mouse and releasing
    // outside chooses nothing.
    while (e.what != Ev::MouseUp) {
      getEvent(e);
      if (e.is(Ev::MouseMove | Ev::MouseUp)) {
        const Point p = makeLocal(e.mouse.where);
        const int over = extent().contains(p) ? itemAt(p.x) : -1;
        if (over != pressed_) {
          pressed_ = over;
          drawView();
        }
      }
    }
    const int chosen = pressed_;
    pressed_ = -1;
    drawView();
    if (chosen >= 0 && commandEnabled(items_[chosen].command))
      event = Event::command(items_[chosen].command);
    else
      event.clear();
  } else if (event.isBroadcast(CmdCommandSetChanged)) {
    update();
  }
}

}  // namespace varnel
