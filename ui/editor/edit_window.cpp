/*
 * Puts scroll bars and an indicator on the window border and a file editor inside it, then keeps
 * the title matched to that editor. The title is set at construction and again at each
 * CmdUpdateTitle broadcast from the editor.
 */
#include "ui/editor/edit_window.h"

#include <memory>
#include <utility>

#include "platform/cp437.h"
#include "ui/controls/scroll_bar.h"
#include "ui/editor/editor_indicator.h"
#include "ui/editor/file_editor.h"

namespace varnel {

EditWindow::EditWindow(const Rect& bounds, const std::string& fileName, EditWindowTitles titles,
                       int number)
    : Window(bounds, {}, number), titles_(std::move(titles)) {
  const int w = width();
  const int h = height();
  hScrollBar_ = insert(std::make_unique<ScrollBar>(Rect(18, h - 1, w - 2, h)));
  vScrollBar_ = insert(std::make_unique<ScrollBar>(Rect(w - 1, 1, w, h - 1)));
  indicator_ = insert(std::make_unique<EditorIndicator>(Rect(1, h - 1, 16, h)));
  editor_ = insert(std::make_unique<FileEditor>(extent().grown(-1, -1), hScrollBar_, vScrollBar_,
                                                indicator_, fileName));
  updateTitle();
}

void EditWindow::updateTitle() {
  if (editor_->isClipboard()) {
    setTitle(titles_.clipboard);
  } else if (editor_->fileName().empty()) {
    setTitle(titles_.untitled);
  } else {
    setTitle(Utf8ToCp437(editor_->fileName()));
  }
}

void EditWindow::close() {
  // Window::close() would delete the editor that is registered as the clipboard, so hiding keeps
  // its text.
  if (editor_->isClipboard()) {
    hide();
  } else {
    Window::close();
  }
}

void EditWindow::handleEvent(Event& event) {
  Window::handleEvent(event);
  if (event.isBroadcast(CmdUpdateTitle) && event.message.source == editor_) {
    updateTitle();
    event.clear();
  }
}

void EditWindow::sizeLimits(Point& min, Point& max) const {
  Window::sizeLimits(min, max);
  // At 23 columns the horizontal bar, from 18 to w - 2 = 21, still has 3 cells.
  min.x = std::max(min.x, MinWidth);
}

}  // namespace varnel
