// A window holding a file editor with its scroll bars and line:column indicator in the frame.
// Scroll bars and indicator are shown only while the window is active. Subclasses supply their
// own titles.
#pragma once

#include <string>

#include "ui/core/window.h"

namespace varnel {

class EditorIndicator;
class FileEditor;
class ScrollBar;

class EditWindow : public Window {
 public:
  static constexpr int kMinWidth = 23;

  // An empty file name gives an untitled text; see FileEditor for a failed load (the window
  // is then not valid for insertion).
  EditWindow(const Rect& bounds, const std::string& fileName, int number = NoNumber);

  FileEditor* editor() const { return editor_; }
  ScrollBar* hScrollBar() const { return hScrollBar_; }
  ScrollBar* vScrollBar() const { return vScrollBar_; }
  EditorIndicator* indicator() const { return indicator_; }

  // Sets the title from the editor: its file name, or the clipboard or untitled title.
  void updateTitle();
  // The clipboard's window is only hidden.
  void close() override;
  void handleEvent(Event& event) override;
  void sizeLimits(Point& min, Point& max) const override;

 protected:
  virtual std::string clipboardTitle() const { return "Clipboard"; }
  virtual std::string untitledTitle() const { return "Untitled"; }

 private:
  ScrollBar* hScrollBar_;
  ScrollBar* vScrollBar_;
  EditorIndicator* indicator_;
  FileEditor* editor_;
};

}  // namespace varnel
