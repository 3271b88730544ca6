// The status line: items with a text (a tilde pair marks the key part) and a hot key that sends
// a command. Items with an empty text are not shown, but their keys work. It sees keys and
// clicks before any other view, modal dialogs included.
#pragma once

#include <string>
#include <vector>

#include "ui/core/commands.h"
#include "ui/core/keys.h"
#include "ui/core/view.h"

namespace varnel {

struct StatusItem {
  std::string text;
  KeyCode key = Key::None;
  Command command = 0;
};

class StatusLine : public View {
 public:
  StatusLine(const Rect& bounds, std::vector<StatusItem> items);

  const std::vector<StatusItem>& items() const { return items_; }
  // The shown item at a column, -1 for none.
  int itemAt(int x) const;
  // Redraws when the enabled commands changed since the last drawing.
  void update();

  void draw(DrawContext& dc) override;
  // A matching key, or a click released on an enabled item, becomes that item's command event.
  void handleEvent(Event& event) override;

 private:
  int itemX(int index) const;

  std::vector<StatusItem> items_;
  int pressed_ = -1;
  std::vector<bool> drawnEnabled_;
};

}  // namespace varnel
