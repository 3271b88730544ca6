/*
 * Draws the three-cell button and runs the history list for the linked input line. openList()
 * records the line's text, runs a HistoryWindow modally in the owner and copies the selection back
 * on CmdOk. The same recording is done when the line loses the focus or a broadcast asks for it.
 */
#include "ui/controls/history_button.h"

#include "ui/controls/history_store.h"
#include "ui/controls/history_window.h"
#include "ui/controls/input_line.h"
#include "ui/core/group.h"

namespace varnel {

namespace {

constexpr std::uint8_t RightHalf = 0xDE, Arrow = 0x19, LeftHalf = 0xDD;
constexpr int ListHeight = 9;  // seven entries in a frame

// Below the input line, or above it when there is more room there; never over the line or its
// button.
Rect ListBounds(const Rect& line, const Rect& room) {
  const int below = room.b.y - line.b.y;
  const int above = line.a.y - room.a.y;
  // When neither side has nine rows the larger one wins, and intersected() clips the list. In a
  // room of 20 rows with the line on row 15, below is 4 and above is 15, so the list takes rows 6
  // to 14.
  if (below >= ListHeight || below >= above)
    return Rect(line.a.x - 1, line.b.y, line.b.x + 1, line.b.y + ListHeight).intersected(room);
  return Rect(line.a.x - 1, line.a.y - ListHeight, line.b.x + 1, line.a.y).intersected(room);
}

}  // namespace

HistoryButton::HistoryButton(const Rect& bounds, InputLine* link, std::uint8_t historyId)
    : View(bounds), link_(link), historyId_(historyId) {
  // Down is pressed while the input line has the focus; the line leaves that key unhandled, and
  // this option lets the button get it afterwards.
  options |= Option::PostProcess;
  eventMask |= Ev::Broadcast;
}

void HistoryButton::draw(DrawContext& dc) {
  const std::uint8_t sides = mapColor(DialogColor::HistorySides);
  dc.fill(extent(), ' ', sides);
  dc.put(0, 0, RightHalf, sides);
  dc.put(1, 0, Arrow, mapColor(DialogColor::HistoryButton));
  dc.put(2, 0, LeftHalf, sides);
}

void HistoryButton::recordHistory() {
  if (link_) History().add(historyId_, link_->text());
}

void HistoryButton::openList() {
  if (!link_ || !owner()) return;
  link_->select();
  // select() may fail to move the focus, and then no list opens.
  if (!link_->focused()) return;
  // Must come before the window is built, since its viewer counts the entries in its constructor.
  recordHistory();
  const Rect r = ListBounds(link_->bounds(), owner()->extent());
  // A frame needs 3 by 3 cells to leave one cell inside.
  if (r.width() < 3 || r.height() < 3) return;
  HistoryWindow list(r, historyId_);
  if (owner()->execView(list) == CmdOk) link_->setText(list.selection());
  link_->select();
}

void HistoryButton::handleEvent(Event& event) {
  View::handleEvent(event);
  if (event.what == Ev::MouseDown) {
    openList();
    event.clear();
  } else if (event.isKey(Key::Down) && link_ && link_->focused()) {
    openList();
    event.clear();
  } else if (event.isBroadcast(CmdRecordHistory) ||
             (event.isBroadcast(CmdReleasedFocus) && event.message.source == link_)) {
    recordHistory();
  }
}

}  // namespace varnel
