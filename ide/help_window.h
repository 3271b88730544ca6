// The window "Hilfe": the language reference and the environment's guide, read-only, one topic
// at a time (HelpView). Escape or Alt-F3 closes it.
#pragma once

#include <cstddef>

#include "ui/core/window.h"

namespace varnel {

class Application;
class HelpView;

class HelpWindow : public Window {
 public:
  HelpWindow(const Rect& bounds, std::size_t topic);

  HelpView& view() const { return *view_; }
  void handleEvent(Event& event) override;

 private:
  HelpView* view_;
};

// F1: the help at the topic of the word under the cursor of the current editor window when that
// word is an operation, condition, flag selector or directive, else at the contents. A help
// window already open comes to the front at that topic; a new one is refused, like any window,
// when memory is short. Returns the window, or null.
HelpWindow* ShowHelp(Application& app);

}  // namespace varnel
