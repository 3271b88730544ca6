// A window holding a file editor with its scroll bars and line:column indicator in the frame.
// Scroll bars and indicator are shown only while the window is active. The titles for the
// clipboard and an untitled text are the program's to choose.
#pragma once

#include <string>

#include "ui/core/window.h"

namespace varnel {

class EditorIndicator;
class FileEditor;
class ScrollBar;

struct EditWindowTitles {
  std::string clipboard = "Clipboard";
  std::string untitled = "Untitled";
};

class EditWindow : public Window {
 public:
  static constexpr int MinWidth = 23;

  // An empty file name gives an untitled text; see FileEditor for a failed load (the window
  // is then not valid for insertion).
  EditWindow(const Rect& bounds, const std::string& fileName, EditWindowTitles titles = {},
             int number = NoNumber);

  FileEditor* editor() const { return editor_; }
  ScrollBar* hScrollBar() const { return hScrollBar_; }
  ScrollBar* vScrollBar() const { return vScrollBar_; }
  EditorIndicator* indicator() const { return indicator_; }

  // Sets the title from the editor: its file name (shown in code page 437 where it is UTF-8),
  // or the clipboard or untitled title.
  void updateTitle();
  // The clipboard's window is only hidden.
  void close() override;
  void handleEvent(Event& event) override;
  void sizeLimits(Point& min, Point& max) const override;

 private:
  EditWindowTitles titles_;
  ScrollBar* hScrollBar_;
  ScrollBar* vScrollBar_;
  EditorIndicator* indicator_;
  FileEditor* editor_;
};

}  // namespace varnel
