#include "ui/controls/history_button.h"

#include "ui/controls/history_store.h"
#include "ui/controls/history_window.h"
#include "ui/controls/input_line.h"
#include "ui/core/group.h"

namespace varnel {

namespace {

constexpr std::uint8_t kRightHalf = 0xDE, kArrow = 0x19, kLeftHalf = 0xDD;
constexpr int kListRows = 7;  // rows the list reaches below the input line

}  // namespace

HistoryButton::HistoryButton(const Rect& bounds, InputLine* link, std::uint8_t historyId)
    : View(bounds), link_(link), historyId_(historyId) {
  options |= Option::PostProcess;
  eventMask |= Ev::Broadcast;
}

void HistoryButton::draw(DrawContext& dc) {
  const std::uint8_t sides = mapColor(DialogColor::HistorySides);
  dc.fill(extent(), ' ', sides);
  dc.put(0, 0, kRightHalf, sides);
  dc.put(1, 0, kArrow, mapColor(DialogColor::HistoryButton));
  dc.put(2, 0, kLeftHalf, sides);
}

void HistoryButton::recordHistory() {
  if (link_) History().add(historyId_, link_->text());
}

void HistoryButton::openList() {
  if (!link_ || !owner()) return;
  link_->select();
  if (!link_->focused()) return;
  recordHistory();
  Rect r = link_->bounds();
  r = Rect(r.a.x - 1, r.a.y - 1, r.b.x + 1, r.b.y + kListRows).intersected(owner()->extent());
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
             (event.isBroadcast(CmdReleasedFocus) && event.message.info == link_)) {
    recordHistory();
  }
}

}  // namespace varnel
