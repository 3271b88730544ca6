/*
 * Shows one history list in a frame and ends its modal run with CmdOk or CmdCancel. The viewer
 * keeps only the list number and reads each text from the shared store when asked. The range is
 * set once at construction, so the list should not change while the window is open. After CmdOk
 * the caller fetches the text with selection().
 */
#include "ui/controls/history_window.h"

#include <memory>

#include "ui/controls/history_store.h"
#include "ui/controls/scroll_bar.h"

namespace varnel {

HistoryViewer::HistoryViewer(const Rect& bounds, ScrollBar* scrollBar, std::uint8_t historyId)
    : ListViewer(bounds, 1, scrollBar), historyId_(historyId) {
  setRange(static_cast<int>(History().count(historyId_)));
}

std::string HistoryViewer::getText(int item, int maxWidth) const {
  if (item < 0 || maxWidth <= 0) return {};
  return std::string(History().at(historyId_, static_cast<std::size_t>(item)).substr(0, maxWidth));
}

void HistoryViewer::selectItem(int) {
  // The item number is not passed on, because selection() reads the viewer's focused item.
  endModal(CmdOk);
}

Palette HistoryViewer::palette() const {
  // List colours in the window's text colours; everything else in its normal text colour.
  static const std::string colours = [] {
    std::string entries(DialogColor::Reserved, static_cast<char>(WindowColor::Text));
    // Palette entries count from 1, string positions from 0.
    entries[DialogColor::ListFocused - 1] = WindowColor::TextSelected;
    entries[DialogColor::ListSelected - 1] = WindowColor::TextSelected;
    return entries;
  }();
  return colours;
}

HistoryWindow::HistoryWindow(const Rect& bounds, std::uint8_t historyId)
    : Window(bounds, std::string(), NoNumber), historyId_(historyId) {
  // Assigned rather than added, so that Close is the only flag left.
  flags = WindowFlag::Close;
  minSize = {3, 3};
  // The bar lies on the right frame column between the corners: in a window of 9 rows it covers
  // rows 1 to 7.
  auto bar = std::make_unique<ScrollBar>(Rect(width() - 1, 1, width(), height() - 1));
  ScrollBar* scrollBar = insert(std::move(bar));
  viewer_ = insert(std::make_unique<HistoryViewer>(extent().grown(-1, -1), scrollBar, historyId_));
  viewer_->select();
}

std::string HistoryWindow::selection() const {
  // A negative item would turn into a huge index, for which at() returns an empty text.
  return std::string(History().at(historyId_, static_cast<std::size_t>(viewer_->focusedItem())));
}

Palette HistoryWindow::palette() const {
  // Frame, scroll bar and text in the dialog's history colours.
  static constexpr char entries[] = {
      DialogColor::InputNormal,    DialogColor::InputNormal,        DialogColor::InputArrow,
      DialogColor::HistoryBarPage, DialogColor::HistoryBarControls, DialogColor::InputNormal,
      DialogColor::InputSelected,  DialogColor::InputNormal,
  };
  // The size is passed because the array has no terminating zero.
  return Palette(entries, sizeof entries);
}

void HistoryWindow::handleEvent(Event& event) {
  // Checked before the base class, so that a click outside is not handled as one in the window.
  if (event.what == Ev::MouseDown && !containsMouse(event)) {
    endModal(CmdCancel);
    event.clear();
    return;
  }
  Window::handleEvent(event);
  if (event.isKey(Key::Escape)) {
    endModal(CmdCancel);
    event.clear();
  }
}

}  // namespace varnel
