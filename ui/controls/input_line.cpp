/*
 * Edits a single row of text. The text, cursor, selection and scroll position live in edit_; this
 * view turns keys, mouse and pastes into calls on it and draws the result. Each path that alters
 * edit_ has to end in changed(), which scrolls, places the cursor and repaints. Text starts in
 * column 1, as column 0 and the last column hold the scroll arrows.
 */
#include "ui/controls/input_line.h"

#include <algorithm>

#include "ui/core/mouse_tracking.h"

namespace varnel {

namespace {

constexpr std::uint8_t LeftArrow = 0x11;
constexpr std::uint8_t RightArrow = 0x10;

}  // namespace

InputLine::InputLine(const Rect& bounds, std::size_t maxLength) : View(bounds), edit_(maxLength) {
  options |= Option::Selectable | Option::FirstClick;
}

void InputLine::setText(std::string_view text) {
  edit_.setText(text);
  edit_.selectAll();
  changed();
}

void InputLine::changed() {
  // Scrolling comes first because the cursor column depends on firstVisible(): cursor 30 with
  // first visible 12 gives column 19.
  edit_.scrollToCursor(textWidth());
  setCursor(1 + static_cast<int>(edit_.cursor() - edit_.firstVisible()), 0);
  blockCursor(edit_.overwrite());
  drawView();
}

void InputLine::draw(DrawContext& dc) {
  const std::uint8_t normal = mapColor(DialogColor::InputNormal);
  const std::uint8_t selected = mapColor(DialogColor::InputSelected);
  dc.fill(extent(), ' ', normal);
  const std::string& text = edit_.text();
  const std::size_t first = edit_.firstVisible();
  const bool showSelection = focused();
  for (int x = 0; x < textWidth() && first + x < text.size(); ++x) {
    const std::size_t i = first + x;
    // The selection includes its start and excludes its end, and shows only while the line has the
    // focus.
    const bool inSelection = showSelection && i >= edit_.selStart() && i < edit_.selEnd();
    dc.put(1 + x, 0, static_cast<std::uint8_t>(text[i]), inSelection ? selected : normal);
  }
  const std::uint8_t arrow = mapColor(DialogColor::InputArrow);
  if (first > 0) dc.put(0, 0, LeftArrow, arrow);
  if (hiddenRight()) dc.put(width() - 1, 0, RightArrow, arrow);
}

void InputLine::setState(std::uint16_t flags, bool on) {
  View::setState(flags, on);
  if (flags & State::Focused) {
    if (on) edit_.selectAll();
    // This calls setState() again, but without the Focused flag, so it goes no deeper.
    setState(State::CursorVisible, on);
    changed();
  }
}

void InputLine::dragTo(const Event& event, bool extend) {
  const int x = makeLocal(event.mouse.where).x;
  std::size_t pos = edit_.firstVisible() + static_cast<std::size_t>(std::max(x - 1, 0));
  // With first visible 12, a pointer in column 0 gives 12 and then 11, so each further mouse event
  // there scrolls back by one.
  if (x <= 0 && pos > 0) --pos;  // at or past the left end: scroll back
  edit_.moveTo(pos, extend);
  changed();
}

void InputLine::handleMouse(const Event& press) {
  const int x = makeLocal(press.mouse.where).x;
  if (press.mouse.doubleClick) {
    edit_.selectAll();
  } else if (x == 0 && edit_.firstVisible() > 0) {
    edit_.moveTo(edit_.firstVisible() - 1, false);
  } else if (x >= width() - 1 && hiddenRight()) {
    // Goes to the first position hidden on the right: with first visible 12 and 20 text columns
    // that is 32, and changed() scrolls it into view.
    edit_.moveTo(edit_.firstVisible() + textWidth(), false);
  } else {
    dragTo(press, press.mouse.modifiers & Key::ShiftBit);
    // The press sets the cursor, or extends the selection with Shift; the tracked events always
    // extend it. dragTo() calls changed() itself, hence the return.
    TrackMouse(*this, [this](const Event& event) { dragTo(event, true); });
    return;
  }
  changed();
}

bool InputLine::handleKey(KeyCode code, std::uint8_t ch) {
  const bool shift = Modifiers(code) & Key::ShiftBit;
  // Shift is masked out here, as it only decides whether a movement extends the selection. The
  // next switch compares the whole code, so its keys match without Shift only.
  switch (code & ~Key::ShiftBit) {
    case Key::Left:
      edit_.left(shift);
      return true;
    case Key::Right:
      edit_.right(shift);
      return true;
    case Ctrl(Key::Left):
      edit_.wordLeft(shift);
      return true;
    case Ctrl(Key::Right):
      edit_.wordRight(shift);
      return true;
    case Key::Home:
      edit_.home(shift);
      return true;
    case Key::End:
      edit_.end(shift);
      return true;
  }
  switch (code) {
    case Key::Backspace:
      edit_.backspace();
      return true;
    case Key::Delete:
      edit_.deleteChar();
      return true;
    case Key::Insert:
      edit_.toggleOverwrite();
      return true;
  }
  // False leaves the event uncleared for other views, such as Down for the history button.
  if (ch == 0 || (Modifiers(code) & (Key::CtrlBit | Key::AltBit))) return false;
  edit_.type(static_cast<char>(ch));
  return true;
}

void InputLine::handleEvent(Event& event) {
  View::handleEvent(event);
  // Tested after the base handler, so that a click which gains the focus there also places the
  // cursor.
  if (!focused()) return;
  if (event.what == Ev::MouseDown && containsMouse(event)) {
    handleMouse(event);
    event.clear();
  } else if (event.what == Ev::KeyDown && handleKey(event.key.code, event.key.ch)) {
    changed();
    event.clear();
  } else if (event.what == Ev::Paste) {
    // One line: the text up to its first line break, as much as the field holds.
    const std::string_view text = event.paste;
    // Without a line break find_first_of() returns npos and substr() takes the whole text;
    // "ab\ncd" inserts "ab". A paste that starts with a break inserts nothing but is still
    // consumed.
    edit_.insert(text.substr(0, text.find_first_of("\r\n")));
    changed();
    event.clear();
  }
}

}  // namespace varnel
