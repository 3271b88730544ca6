/*
 * Opens the help window, or brings the one already open to the front, at the topic for the word
 * under the cursor. HelpWindow only frames a HelpView and its scroll bar; the view does the
 * reading, scrolling and following of links.
 */
#include "ide/help_window.h"

#include <algorithm>
#include <memory>

#include "ide/help_view.h"
#include "ide/help_word.h"
#include "ui/controls/scroll_bar.h"
#include "ui/core/application.h"
#include "ui/core/desktop.h"

namespace varnel {

namespace {

constexpr int PreferredWidth = 78;
constexpr int PreferredHeight = 22;

HelpWindow* OpenHelpWindow(const Desktop& desktop) {
  for (View* view : desktop.children()) {
    if (auto* help = dynamic_cast<HelpWindow*>(view)) return help;
  }
  return nullptr;
}

// As large as the desktop allows up to the preferred size, centred.
Rect HelpBounds(const Desktop& desktop) {
  const int w = std::min(PreferredWidth, desktop.width());
  const int h = std::min(PreferredHeight, desktop.height());
  const int x = (desktop.width() - w) / 2;
  const int y = (desktop.height() - h) / 2;
  return {x, y, x + w, y + h};
}

}  // namespace

HelpWindow::HelpWindow(const Rect& bounds, std::size_t topic) : Window(bounds, "Hilfe") {
  options |= Option::Tileable;
  // The bar must exist before the view, whose constructor already sets its range. It lies on the
  // right border between the corners, the view inside the border.
  auto* scrollBar =
      insert(std::make_unique<ScrollBar>(Rect(width() - 1, 1, width(), height() - 1)));
  view_ = insert(std::make_unique<HelpView>(extent().grown(-1, -1), scrollBar, topic));
}

void HelpWindow::handleEvent(Event& event) {
  Window::handleEvent(event);
  // The base class has gone first, so an Escape used and cleared inside the window does not close
  // it.
  if (event.isKey(Key::Escape)) {
    event.clear();
    close();
  }
}

HelpWindow* ShowHelp(Application& app) {
  Desktop* desktop = app.desktop();
  if (!desktop) return nullptr;
  // Asked before any window is selected or inserted, while the editor window is still the current
  // one.
  const HelpRequest request = HelpRequestAtCursor(*desktop);
  if (HelpWindow* open = OpenHelpWindow(*desktop)) {
    open->show();
    open->select();
    // Without a word, a topic already shown stays as it is scrolled and gets no second history
    // entry.
    if (open->view().topic() != request.topic || !request.word.empty()) {
      open->view().showTopic(request.topic, request.word);
    }
    return open;
  }
  try {
    auto window = std::make_unique<HelpWindow>(HelpBounds(*desktop), request.topic);
    window->view().showLineNaming(request.word);
    return app.insertWindow(std::move(window));
  } catch (const std::bad_alloc&) {
    app.reportOutOfMemory();
    return nullptr;
  }
}

}  // namespace varnel
