// The editor view: shows a TextModel with scrolling, cursor and selection, and turns keys,
// mouse and editing commands into edits. One editor may be registered as the clipboard.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ui/core/view.h"
#include "ui/editor/editor_keys.h"
#include "ui/editor/text_model.h"

namespace varnel {

class EditorIndicator;
class LineColourer;
class ScrollBar;

class Editor : public View {
 public:
  // The scroll bars and the indicator are optional and owned by the editor's owner.
  Editor(const Rect& bounds, ScrollBar* hScrollBar, ScrollBar* vScrollBar,
         EditorIndicator* indicator);
  ~Editor() override;

  static Editor* clipboard();
  // Registers the clipboard editor (null for none); its undo is switched off.
  static void setClipboard(Editor* editor);
  bool isClipboard() const { return clipboard() == this; }

  const TextModel& model() const { return model_; }
  std::string text() const { return model_.text(); }
  bool modified() const { return model_.modified(); }
  // Replaces the text as loading does: cursor and view at the start, no undo, not modified.
  // False, with an empty text, when it is too long.
  bool setText(std::string_view text);
  // The scroll offset: x the first column shown, y the first line.
  Point delta() const { return delta_; }
  void scrollTo(int column, int line);
  // Selects [from, to) (clamped to the text) with the cursor at `from`, and scrolls so that
  // the cursor line is in the middle of the view where the text allows.
  void selectAndCenter(std::size_t from, std::size_t to);

  bool autoIndent = true;
  // Colours the lines shown (null: plain text); the colourer outlives the editor.
  void setColourer(const LineColourer* colourer);

  // Editing operations, also reached by commands and keys. Those that insert report a text
  // that would grow too long through the editor dialog and return false.
  bool insertText(std::string_view text);
  bool cut();
  bool copy();
  bool paste();
  void clear();
  void undo();
  void find();
  void replace();
  void searchAgain();
  // Finds the text from the cursor with the option bits; selects it, cursor at its end.
  bool search(std::string_view text, std::uint16_t flags);

  void draw(DrawContext& dc) override;
  void handleEvent(Event& event) override;
  void setState(std::uint16_t flags, bool on) override;
  void changeBounds(const Rect& bounds) override;
  Palette palette() const override;

 protected:
  TextModel& mutableModel() { return model_; }
  // Enables the commands the editor serves as its state allows; called while it is active.
  virtual void updateCommands();
  // Disables them again when the editor stops being active.
  virtual void disableCommands();
  // After a change of text, cursor or scrolling: keeps the cursor in view, updates scroll bars,
  // indicator and commands and redraws.
  void update(bool centerCursor = false);

 private:
  bool handleKey(KeyCode code, std::uint8_t ch);
  void performKey(EditorKeyAction action);
  bool handleMovement(KeyCode code);
  void handleMouse(Event& event);
  bool handleCommand(Command command);
  void followScrollBar(const View* bar);
  void trackCursor(bool center);
  void clampDelta();
  // The columns the horizontal scroll bar spans: the cursor's and the view's at least.
  int columnRange() const;
  // Puts the view's cursor where the text cursor is shown.
  void placeCursor();
  void updateScrollBars();
  void showScrollBarsAndIndicator(bool on);
  void doSearchReplace();
  std::size_t positionAt(Point local) const;
  using LineAttributes = std::array<std::uint8_t, SyntaxColorCount + 1>;
  void drawLine(DrawContext& dc, int row, std::size_t line, const LineAttributes& attributes);
  // The colour classes of a line's characters into lineColours_ (empty without a colourer).
  void colourLine(std::size_t line);

  TextModel model_;
  ScrollBar* hScrollBar_;
  ScrollBar* vScrollBar_;
  EditorIndicator* indicator_;
  Point delta_;
  bool quickPrefix_ = false;  // Ctrl-Q was pressed: the next key completes the pair
  const LineColourer* colourer_ = nullptr;
  std::string lineText_;
  std::vector<SyntaxColor> lineColours_;
};

}  // namespace varnel
