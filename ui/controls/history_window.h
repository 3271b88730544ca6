// The framed list of a history list that drops down over an input line. Enter or a double click
// ends it with CmdOk and the chosen entry; Escape, the close icon or a click outside with
// CmdCancel.
#pragma once

#include <cstdint>
#include <string>

#include "ui/controls/list_viewer.h"
#include "ui/core/window.h"

namespace varnel {

class HistoryViewer : public ListViewer {
 public:
  HistoryViewer(const Rect& bounds, ScrollBar* scrollBar, std::uint8_t historyId);

  std::string getText(int item, int maxWidth) const override;
  void selectItem(int item) override;
  Palette palette() const override;

 private:
  std::uint8_t historyId_;
};

class HistoryWindow : public Window {
 public:
  HistoryWindow(const Rect& bounds, std::uint8_t historyId);

  // The focused entry (empty for an empty list).
  std::string selection() const;
  Palette palette() const override;
  void handleEvent(Event& event) override;

 private:
  std::uint8_t historyId_;
  HistoryViewer* viewer_;
};

}  // namespace varnel
