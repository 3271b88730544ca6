// A dialog: a grey window for controls. Escape cancels; Enter presses the default button
// (broadcast CmdDefault); OK, Cancel, Yes and No end a modal dialog with that command.
#pragma once

#include <string>

#include "ui/core/window.h"

namespace varnel {

class Dialog : public Window {
 public:
  Dialog(const Rect& bounds, std::string title);

  Palette palette() const override;
  void handleEvent(Event& event) override;
  // Cancel is always accepted.
  bool valid(Command command) override;
};

}  // namespace varnel
