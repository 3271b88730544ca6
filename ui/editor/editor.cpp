/*
 * Turns keys, mouse, commands and scroll bar broadcasts into calls on the text model, and draws
 * the part of the text that starts at delta_. Edits and cursor moves go to model_ first; update()
 * then brings delta_ to the cursor and refreshes the view cursor, bars, indicator, commands and
 * picture, in that order. Scrolling by wheel or bar changes delta_ alone and leaves the text
 * cursor where it is. Copy and paste pass through one registered clipboard editor, whose selection
 * is what gets pasted. Searches read shared settings, so searching again repeats the last find or
 * replace.
 */
#include "ui/editor/editor.h"

#include <algorithm>
#include <utility>

#include "ui/controls/scroll_bar.h"
#include "ui/core/application.h"
#include "ui/core/framework_state.h"
#include "ui/core/group.h"
#include "ui/core/mouse_tracking.h"
#include "ui/editor/editor_dialog.h"
#include "ui/editor/editor_indicator.h"
#include "ui/editor/editor_settings.h"
#include "ui/editor/line_colourer.h"
#include "ui/editor/text_search.h"

namespace varnel {

namespace {

constexpr std::uint8_t NormalColor = 1;
constexpr std::uint8_t SelectedColor = 2;
constexpr std::uint8_t FirstSyntaxColor = 3;  // the first source colour, SyntaxColor order
constexpr int MinLineWidth = 256;             // horizontal scroll range when lines are shorter
constexpr int WheelLines = 3;

// Returns a reference, so callers both read and assign the registration through it. Null means
// that no editor is the clipboard.
Editor*& ClipboardEditor() {
  static Editor* editor = nullptr;
  // A static initialiser runs once, so the reset hook is registered on the first call only. The
  // hook clears the pointer, so no registration survives a framework reset.
  [[maybe_unused]] static const bool registered =
      (OnFrameworkReset([] { editor = nullptr; }), true);
  return editor;
}

void SetCommand(Command command, bool enabled) {
  if (enabled) {
    View::enableCommand(command);
  } else {
    View::disableCommand(command);
  }
}

}  // namespace

Editor::Editor(const Rect& bounds, ScrollBar* hScrollBar, ScrollBar* vScrollBar,
               EditorIndicator* indicator)
    : View(bounds), hScrollBar_(hScrollBar), vScrollBar_(vScrollBar), indicator_(indicator) {
  growMode = Grow::HiX | Grow::HiY;
  options |= Option::Selectable | Option::FirstClick;
  // The scroll bars report changes as broadcasts, so the mask has to admit them for
  // followScrollBar() to work.
  eventMask |= Ev::Broadcast;
  showCursor();
  // Hidden until setState() sees the Active flag go on.
  showScrollBarsAndIndicator(false);
  updateScrollBars();
}

Editor::~Editor() {
  // Unregisters a dying clipboard, so clipboard() does not return a dangling pointer.
  if (isClipboard()) ClipboardEditor() = nullptr;
}

Editor* Editor::clipboard() {
  return ClipboardEditor();
}

void Editor::setClipboard(Editor* editor) {
  Editor* old = ClipboardEditor();
  // The pointer changes before the broadcasts below, because the windows that answer them ask
  // isClipboard() to choose their title.
  ClipboardEditor() = editor;
  if (editor) editor->model_.setUndoEnabled(false);
  // The windows of the old and the new clipboard change their titles.
  for (Editor* e : {old, editor})
    if (e && e->owner()) Message(e->owner(), Ev::Broadcast, {CmdUpdateTitle, e});
}

Palette Editor::palette() const {
  // Entry 0 serves NormalColor (1), entry 1 SelectedColor (2), and the syntax entries follow from
  // FirstSyntaxColor (3). Static storage keeps the array alive after the return.
  static constexpr auto colours = [] {
    std::array<char, 2 + SyntaxColorCount> entries{WindowColor::Text, WindowColor::TextSelected};
    for (int i = 0; i < SyntaxColorCount; ++i) entries[2 + i] = WindowColor::Syntax + i;
    return entries;
  }();
  return {colours.data(), colours.size()};
}

void Editor::setColourer(const LineColourer* colourer) {
  colourer_ = colourer;
  drawView();
}

bool Editor::setText(std::string_view text) {
  const bool fits = model_.setText(text);
  // Reset even when the text did not fit, since the model is then empty and an old offset would
  // point past it.
  delta_ = {0, 0};
  update();
  return fits;
}

int Editor::columnRange() const {
  // Counting the view's own right edge keeps the current offset within range. With the cursor at
  // column 300, a width of 80 and no offset the result is 301, so the largest offset is 221 and
  // column 300 can still be shown.
  return std::max({MinLineWidth, static_cast<int>(model_.cursorColumn()) + 1, delta_.x + width()});
}

void Editor::scrollTo(int column, int line) {
  const int maxColumn = columnRange();
  const int lines = static_cast<int>(model_.buffer().lineCount());
  delta_.x = std::clamp(column, 0, std::max(0, maxColumn - width()));
  // The last line stops at the bottom row: 100 lines in 20 rows allow a top line of at most 80. A
  // text shorter than the view stays at 0.
  delta_.y = std::clamp(line, 0, std::max(0, lines - height()));
  placeCursor();
  updateScrollBars();
  drawView();
}

void Editor::selectAndCenter(std::size_t from, std::size_t to) {
  // The model puts the cursor at the first argument, so it is the line of `from` that gets
  // centred.
  model_.select(from, to);
  update(true);
}

void Editor::clampDelta() {
  const int lines = static_cast<int>(model_.buffer().lineCount());
  delta_.y = std::clamp(delta_.y, 0, std::max(0, lines - height()));
  // Sideways there is only a lower limit here, since the column range grows with the cursor and
  // the offset.
  delta_.x = std::max(delta_.x, 0);
}

void Editor::trackCursor(bool center) {
  const int line = static_cast<int>(model_.cursorLine());
  const int column = static_cast<int>(model_.cursorColumn());
  // The offset may be out of range already, after text was deleted or a page key moved it, so it
  // is clamped before it is compared with the cursor.
  clampDelta();
  if (center) {
    delta_.y = line - (height() - 1) / 2;
  } else if (line < delta_.y) {
    delta_.y = line;
  } else if (line >= delta_.y + height()) {
    delta_.y = line - height() + 1;
  }
  // Leaving the view sideways scrolls a quarter of its width further than needed, so that
  // typing along a long line redraws it once every few keys rather than at each. Centring on
  // a place (an error) scrolls only as far as needed.
  const int step = center ? 0 : std::max(1, width() / 4);
  if (column < delta_.x) {
    delta_.x = column - step;
  } else if (column >= delta_.x + width()) {
    // With a width of 80 the step is 20: a cursor reaching column 80 from offset 0 gives offset 21
    // and appears at screen column 59.
    delta_.x = column - width() + 1 + step;
  }
  // Centring and the extra step can both overshoot the start of the text, and centring its end
  // too.
  clampDelta();
}

void Editor::update(bool centerCursor) {
  // Has to come first: the cursor position, the scroll bars and the drawing below all read delta_.
  trackCursor(centerCursor);
  placeCursor();
  blockCursor(model_.overwrite());
  updateScrollBars();
  if (indicator_)
    indicator_->setValue(
        {static_cast<int>(model_.cursorColumn()), static_cast<int>(model_.cursorLine())},
        model_.modified());
  // Commands are shared by the whole program, so an inactive editor, such as the clipboard being
  // filled by copy(), must not change them.
  if (hasState(State::Active)) updateCommands();
  drawView();
}

void Editor::placeCursor() {
  setCursor(static_cast<int>(model_.cursorColumn()) - delta_.x,
            static_cast<int>(model_.cursorLine()) - delta_.y);
}

void Editor::updateScrollBars() {
  const int maxColumn = columnRange();
  const int lines = static_cast<int>(model_.buffer().lineCount());
  if (hScrollBar_)
    hScrollBar_->setParams(delta_.x, 0, std::max(0, maxColumn - width()), std::max(1, width() / 2),
                           1);
  if (vScrollBar_)
    vScrollBar_->setParams(delta_.y, 0, std::max(0, lines - height()), std::max(1, height() - 1),
                           1);
}

void Editor::showScrollBarsAndIndicator(bool on) {
  for (View* view : {static_cast<View*>(hScrollBar_), static_cast<View*>(vScrollBar_),
                     static_cast<View*>(indicator_)}) {
    // Each of the three is optional and may be null.
    if (!view) continue;
    if (on) {
      view->show();
    } else {
      view->hide();
    }
  }
}

void Editor::setState(std::uint16_t flags, bool on) {
  View::setState(flags, on);
  if ((flags & State::Focused) && !on) quickPrefix_ = false;  // a pair does not outlive the focus
  // Other state changes, such as focus alone, leave the bars and commands as they are.
  if (!(flags & State::Active)) return;
  showScrollBarsAndIndicator(on);
  if (on) {
    updateCommands();
  } else {
    disableCommands();
  }
}

void Editor::changeBounds(const Rect& bounds) {
  View::changeBounds(bounds);
  // A smaller view may no longer contain the cursor, so the offset is adjusted before the cursor
  // and bars that depend on it.
  trackCursor(false);
  placeCursor();
  updateScrollBars();
}

void Editor::updateCommands() {
  const bool selection = model_.hasSelection();
  const Editor* clip = clipboard();
  SetCommand(CmdUndo, model_.canUndo());
  SetCommand(CmdCut, selection && !isClipboard());
  SetCommand(CmdCopy, selection && !isClipboard());
  // Paste takes the clipboard's selection, not its whole text, so without a selection there is
  // nothing to paste.
  SetCommand(CmdPaste, !isClipboard() && clip && clip->model_.hasSelection());
  SetCommand(CmdClear, selection);
  enableCommands({CmdFind, CmdReplace, CmdSearchAgain});
}

void Editor::disableCommands() {
  View::disableCommands(
      {CmdUndo, CmdCut, CmdCopy, CmdPaste, CmdClear, CmdFind, CmdReplace, CmdSearchAgain});
}

// --- Editing

bool Editor::insertText(std::string_view text) {
  if (!model_.replaceSelection(text)) {
    EditorDialog(EditorAsk::OutOfMemory{});
    return false;
  }
  update();
  return true;
}

bool Editor::copy() {
  Editor* clip = clipboard();
  if (!clip || clip == this || !model_.hasSelection()) return false;
  // Remembers where the copied text will begin. If the clipboard's selection starts at 5 and "abc"
  // replaces it, the cursor ends at 8 and selecting 5 to 8 marks just the new text for paste().
  const std::size_t at = clip->model_.selStart();
  if (!clip->model_.replaceSelection(model_.selectedText())) {
    EditorDialog(EditorAsk::OutOfMemory{});
    return false;
  }
  clip->model_.select(at, clip->model_.cursor());
  clip->update();
  // The clipboard now has a selection, so the active editor's own update enables Paste.
  update();
  if (Application* app = Application::instance())
    app->backend().copyToSystemClipboard(clip->model_.selectedText());
  return true;
}

bool Editor::cut() {
  // Nothing is deleted unless the copy succeeded, so a clipboard that is full does not lose the
  // text.
  if (!copy()) return false;
  clear();
  return true;
}

bool Editor::paste() {
  const Editor* clip = clipboard();
  if (!clip || clip == this || !clip->model_.hasSelection()) return false;
  return insertText(clip->model_.selectedText());
}

void Editor::clear() {
  if (!model_.hasSelection()) return;
  model_.deleteSelection();
  update();
}

void Editor::undo() {
  model_.undo();
  update();
}

// --- Searching

bool Editor::search(std::string_view text, std::uint16_t flags) {
  const std::string_view whole = model_.contiguous();
  const auto found = FindText(whole, model_.cursor(), text, flags & EditorFlags::CaseSensitive,
                              flags & EditorFlags::WholeWordsOnly);
  if (!found) return false;
  // The end goes first because the model puts the cursor at the first argument. "abc" found at 10
  // leaves the cursor at 13, so the next search starts behind this match.
  model_.select(*found + text.size(), *found);
  update();
  return true;
}

void Editor::doSearchReplace() {
  EditorSettings& settings = SharedEditorSettings();
  // The ReplaceAll bit shares its flags with plain finds, so it counts only while replacing.
  const bool replaceAll = settings.replacing && (settings.flags & EditorFlags::ReplaceAll);
  // Replacing all without asking is one pass over the text, shown once at its end.
  if (replaceAll && !(settings.flags & EditorFlags::PromptOnReplace)) {
    if (!model_.replaceAll(settings.findText, settings.replaceText,
                           settings.flags & EditorFlags::CaseSensitive,
                           settings.flags & EditorFlags::WholeWordsOnly))
      EditorDialog(EditorAsk::OutOfMemory{});
    update();
    return;
  }
  Command answer;
  do {
    // Cancel is the preset that ends the loop: it stands when nothing is found and after a plain
    // find.
    answer = CmdCancel;
    if (!search(settings.findText, settings.flags)) {
      // When replacing all, running out of matches is the normal end and is not reported.
      if (!replaceAll) EditorDialog(EditorAsk::SearchFailed{});
    } else if (settings.replacing) {
      answer = CmdYes;
      if (settings.flags & EditorFlags::PromptOnReplace) {
        answer = EditorDialog(EditorAsk::ReplacePrompt{makeGlobal(cursor())});
      }
      // An answer other than Yes or Cancel leaves the match alone, and with ReplaceAll the loop
      // goes on behind it. A failed insertion becomes Cancel, so the error is not repeated for
      // every match.
      if (answer == CmdYes && !insertText(settings.replaceText)) answer = CmdCancel;
    }
  } while (answer != CmdCancel && replaceAll);
}

void Editor::find() {
  EditorSettings& settings = SharedEditorSettings();
  // The dialog edits a copy, so cancelling it leaves the shared settings untouched.
  FindDialogRecord record{settings.findText, settings.flags};
  if (EditorDialog(EditorAsk::Find{record}) != CmdOk) return;
  settings.findText = record.find.substr(0, EditorSettings::MaxSearchLength);
  settings.flags = record.options;
  // Remembered for searchAgain(), which repeats this as a find and not as a replace.
  settings.replacing = false;
  doSearchReplace();
}

void Editor::replace() {
  EditorSettings& settings = SharedEditorSettings();
  ReplaceDialogRecord record{settings.findText, settings.replaceText, settings.flags};
  if (EditorDialog(EditorAsk::Replace{record}) != CmdOk) return;
  settings.findText = record.find.substr(0, EditorSettings::MaxSearchLength);
  settings.replaceText = record.replace.substr(0, EditorSettings::MaxSearchLength);
  settings.flags = record.options;
  settings.replacing = true;
  doSearchReplace();
}

void Editor::searchAgain() {
  doSearchReplace();
}

// --- Events

void Editor::handleEvent(Event& event) {
  View::handleEvent(event);
  switch (event.what) {
    case Ev::KeyDown:
      // Only keys that were used are cleared; the others stay available to the rest of the
      // program.
      if (handleKey(event.key.code, event.key.ch)) event.clear();
      break;
    case Ev::Paste:
      insertText(event.paste);
      event.clear();
      break;
    case Ev::MouseDown:
    case Ev::MouseWheel:
      handleMouse(event);
      break;
    case Ev::Command:
      if (handleCommand(event.message.command)) event.clear();
      break;
    case Ev::Broadcast:
      if (event.message.command == CmdScrollBarChanged) followScrollBar(event.message.source);
      break;
    default:
      break;
  }
}

void Editor::followScrollBar(const View* bar) {
  // Only the coordinate of the bar that moved: the other bar may not have been updated yet.
  int* coordinate = nullptr;
  int value = 0;
  if (hScrollBar_ && bar == hScrollBar_) {
    coordinate = &delta_.x;
    value = hScrollBar_->value();
  } else if (vScrollBar_ && bar == vScrollBar_) {
    coordinate = &delta_.y;
    value = vScrollBar_->value();
  }
  // When the editor itself sets the bars, delta_ already holds the new value, so a change reported
  // back ends here without another redraw.
  if (!coordinate || *coordinate == value) return;
  *coordinate = value;
  // The text cursor does not move and may now lie outside the view; the next update() scrolls back
  // to it.
  placeCursor();
  drawView();
}

// A known command counts as handled even if it had nothing to do, such as a cut without a
// selection.
bool Editor::handleCommand(Command command) {
  switch (command) {
    case CmdCut:
      cut();
      return true;
    case CmdCopy:
      copy();
      return true;
    case CmdPaste:
      paste();
      return true;
    case CmdUndo:
      undo();
      return true;
    case CmdClear:
      clear();
      return true;
    case CmdFind:
      find();
      return true;
    case CmdReplace:
      replace();
      return true;
    case CmdSearchAgain:
      searchAgain();
      return true;
    default:
      return false;
  }
}

// Model edits break out to the shared update() at the end. The cases that return either refresh
// the view themselves or change nothing that is shown.
void Editor::performKey(EditorKeyAction action) {
  switch (action) {
    case EditorKeyAction::None:
      return;
    case EditorKeyAction::QuickPrefix:
      quickPrefix_ = true;
      return;
    case EditorKeyAction::DeleteLine:
      model_.deleteLine();
      break;
    case EditorKeyAction::DeleteWordRight:
      model_.deleteWordRight();
      break;
    case EditorKeyAction::DeleteToLineEnd:
      model_.deleteToLineEnd();
      break;
    case EditorKeyAction::Find:
      return find();
    case EditorKeyAction::Replace:
      return replace();
    case EditorKeyAction::SearchAgain:
      return searchAgain();
    case EditorKeyAction::Undo:
      return undo();
    case EditorKeyAction::ToggleAutoIndent:
      autoIndent = !autoIndent;
      return;
  }
  update();
}

bool Editor::handleKey(KeyCode code, std::uint8_t ch) {
  // After Ctrl-Q any key ends the pair; one that completes none is dropped.
  const bool pairPending = std::exchange(quickPrefix_, false);
  const EditorKeyAction action = EditorKeyActionOf(code, pairPending);
  // A pending pair that matches no action still lands here: performKey() does nothing with None
  // and the key is swallowed, not typed.
  if (action != EditorKeyAction::None || pairPending) return performKey(action), true;
  if (code == Shift(Key::Delete)) return cut(), true;
  if (code == Ctrl(Key::Insert)) return copy(), true;
  if (code == Shift(Key::Insert)) return paste(), true;
  if (code == Ctrl(Key::Delete)) return clear(), true;
  if (handleMovement(code)) {
    update();
    return true;
  }
  bool fits = true;
  switch (code) {
    case Key::Tab:
      fits = model_.selectionSpansLines() ? model_.indentLines() : model_.type('\t');
      break;
    case Shift(Key::Tab):
      // Returning false leaves the event uncleared, so Shift+Tab can still serve others.
      if (!model_.selectionSpansLines()) return false;
      model_.outdentLines();
      break;
    case Key::Enter:
      fits = model_.newLine(autoIndent);
      break;
    case Key::Backspace:
      model_.backspace();
      break;
    case Key::Delete:
      model_.deleteChar();
      break;
    case Key::Insert:
      model_.toggleOverwrite();
      break;
    default:
      // Keys without a character and Ctrl or Alt combinations are not typed, and stay free for
      // other handlers.
      if (ch == 0 || (code & (Key::CtrlBit | Key::AltBit))) return false;
      fits = model_.type(static_cast<char>(ch));
      break;
  }
  if (!fits) EditorDialog(EditorAsk::OutOfMemory{});
  update();
  return true;
}

bool Editor::handleMovement(KeyCode code) {
  const bool extend = code & Key::ShiftBit;
  const bool ctrl = code & Key::CtrlBit;
  if (code & Key::AltBit) return false;
  // One line less than the height, so a line of the old page stays visible; at least 1 even in a
  // tiny view.
  const long page = std::max(1, height() - 1);
  switch (BaseKey(code)) {
    case Key::Left:
      ctrl ? model_.wordLeft(extend) : model_.left(extend);
      return true;
    case Key::Right:
      ctrl ? model_.wordRight(extend) : model_.right(extend);
      return true;
    case Key::Up:
      model_.moveLines(-1, extend);
      return true;
    case Key::Down:
      model_.moveLines(1, extend);
      return true;
    case Key::Home:
      ctrl ? model_.textHome(extend) : model_.lineHome(extend);
      return true;
    case Key::End:
      ctrl ? model_.textEnd(extend) : model_.lineEnd(extend);
      return true;
    case Key::PageUp:
      if (ctrl) return model_.textHome(extend), true;
      delta_.y -= static_cast<int>(page);
      model_.moveLines(-page, extend);
      return true;
    case Key::PageDown:
      if (ctrl) return model_.textEnd(extend), true;
      delta_.y += static_cast<int>(page);
      model_.moveLines(page, extend);
      return true;
    default:
      return false;
  }
}

std::size_t Editor::positionAt(Point local) const {
  const long lines = static_cast<long>(model_.buffer().lineCount());
  // Points above or below the text count as its first or last line, as happens while dragging
  // outside the view. The clamp needs a line count of at least 1.
  const long line = std::clamp(static_cast<long>(delta_.y) + local.y, 0L, lines - 1);
  const int column = std::max(0, delta_.x + local.x);
  return model_.positionAtColumn(static_cast<std::size_t>(line), column);
}

void Editor::handleMouse(Event& event) {
  if (event.what == Ev::MouseWheel) {
    // Three lines for each wheel step; scrollTo() keeps the result within the text.
    scrollTo(delta_.x, delta_.y + event.mouse.wheel * WheelLines);
    event.clear();
    return;
  }
  if (event.what != Ev::MouseDown || !(event.mouse.buttons & MouseButton::Left)) return;
  const std::size_t pos = positionAt(makeLocal(event.mouse.where));
  event.clear();
  if (event.mouse.doubleClick) {
    model_.selectWord(pos);
    update();
    return;
  }
  // With Shift held the click extends the selection instead of starting anew.
  model_.moveTo(pos, event.mouse.modifiers & Key::ShiftBit);
  update();
  TrackMouse(*this, [this](const Event& drag) {
    const Point local = makeLocal(drag.mouse.where);
    if (local.y < 0) scrollTo(delta_.x, delta_.y - 1);
    if (local.y >= height()) scrollTo(delta_.x, delta_.y + 1);
    model_.moveTo(positionAt(local), true);
    update();
  });
}

// --- Drawing

void Editor::draw(DrawContext& dc) {
  const std::uint8_t normal = mapColor(NormalColor);
  LineAttributes attributes{normal};
  // Without a colourer drawLine() reads slot 0 only, so the other slots can stay unmapped.
  if (colourer_)
    for (int i = 1; i <= SyntaxColorCount; ++i)
      attributes[i] = mapColor(static_cast<std::uint8_t>(FirstSyntaxColor + i - 1));
  const std::size_t lines = model_.buffer().lineCount();
  for (int row = 0; row < height(); ++row) {
    const std::size_t line = static_cast<std::size_t>(delta_.y) + row;
    if (line < lines) {
      drawLine(dc, row, line, attributes);
    } else {
      dc.fill({0, row, width(), row + 1}, ' ', normal);
    }
  }
}

void Editor::colourLine(std::size_t line) {
  lineColours_.clear();
  if (!colourer_) return;
  const TextBuffer& buffer = model_.buffer();
  buffer.copyText(buffer.lineStart(line), buffer.lineEnd(line), lineText_);
  // One entry for each character, so drawLine() can index the colours by pos - start.
  lineColours_.assign(lineText_.size(), SyntaxColor::Plain);
  colourer_->colourLine(lineText_, lineColours_);
}

void Editor::drawLine(DrawContext& dc, int row, std::size_t line,
                      const LineAttributes& attributes) {
  const std::uint8_t normal = attributes[0];
  const std::uint8_t selected = mapColor(SelectedColor);
  const TextBuffer& buffer = model_.buffer();
  const std::size_t selStart = model_.selStart();
  const std::size_t selEnd = model_.selEnd();
  const std::size_t start = buffer.lineStart(line);
  const std::size_t end = buffer.lineEnd(line);
  const int right = delta_.x + width();
  colourLine(line);
  // Starts near the left edge instead of walking the whole line. The column found may lie before
  // delta_.x when a tab crosses the edge.
  const TextModel::ColumnSeek first = model_.seekColumn(line, static_cast<std::size_t>(delta_.x));
  int column = static_cast<int>(first.column);
  for (std::size_t pos = first.pos; pos < end && column < right; ++pos) {
    const char ch = buffer.at(pos);
    // Selection wins over source colours. Its end is exclusive, so the character at selEnd keeps
    // its own colour.
    const std::uint8_t attribute = pos >= selStart && pos < selEnd ? selected
                                   : lineColours_.empty()
                                       ? normal
                                       : attributes[static_cast<int>(lineColours_[pos - start])];
    const int next = ch == '\t' ? static_cast<int>(TextModel::nextTabStop(column)) : column + 1;
    // Only the visible part of a tab is drawn: one covering columns 8 to 15 at offset 10 gives six
    // blanks, at screen columns 0 to 5.
    for (int c = std::max(column, delta_.x); c < next && c < right; ++c)
      dc.put(c - delta_.x, row, ch == '\t' ? ' ' : static_cast<std::uint8_t>(ch), attribute);
    column = next;
  }
  // A line that ends left of the view gives 0 and blanks the whole row. A line reaching the right
  // edge gives at least the width and needs no fill.
  const int from = std::max(column, delta_.x) - delta_.x;
  if (from < width()) dc.fill({from, row, width(), row + 1}, ' ', normal);
}

}  // namespace varnel
