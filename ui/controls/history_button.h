// The small button beside an input line that opens the input line's history list: a click on
// it, or Down while the input line has the focus. Choosing an entry fills the input line. The
// input line's text is recorded in the history when it loses the focus, when a button is
// pressed (CmdRecordHistory) and when the list opens.
#pragma once

#include <cstdint>

#include "ui/core/view.h"

namespace varnel {

class InputLine;

class HistoryButton : public View {
 public:
  HistoryButton(const Rect& bounds, InputLine* link, std::uint8_t historyId);

  std::uint8_t historyId() const { return historyId_; }
  // Opens the history list modally below the input line (above it when there is more room).
  void openList();
  void recordHistory();

  void draw(DrawContext& dc) override;
  void handleEvent(Event& event) override;

 private:
  InputLine* link_;
  std::uint8_t historyId_;
};

}  // namespace varnel
