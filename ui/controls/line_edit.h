// The editing model of a one-line input: text, cursor, selection, scroll offset, maximum length.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace varnel {

class LineEdit {
 public:
  explicit LineEdit(std::size_t maxLength) : maxLength_(maxLength) {}

  const std::string& text() const { return text_; }
  std::size_t maxLength() const { return maxLength_; }
  std::size_t cursor() const { return cursor_; }
  std::size_t selStart() const { return selStart_; }
  std::size_t selEnd() const { return selEnd_; }
  bool hasSelection() const { return selStart_ < selEnd_; }
  std::size_t firstVisible() const { return first_; }
  bool overwrite() const { return overwrite_; }

  // Replaces the text (cut to the maximum length); the cursor goes to its end, nothing selected.
  void setText(std::string_view text);
  void selectAll();

  // Moves the cursor to pos (clamped to the text); `extend` grows the selection from its anchor,
  // otherwise the selection is dropped.
  void moveTo(std::size_t pos, bool extend);
  void home(bool extend) { moveTo(0, extend); }
  void end(bool extend) { moveTo(text_.size(), extend); }
  void left(bool extend) { moveTo(cursor_ > 0 ? cursor_ - 1 : 0, extend); }
  void right(bool extend) { moveTo(cursor_ + 1, extend); }
  void wordLeft(bool extend);
  void wordRight(bool extend);

  // Types one character: it replaces the selection, else is inserted (or overwrites in overwrite
  // mode). Returns false when the text is full and nothing changed.
  bool type(char ch);
  // Inserts text in place of the selection, as much of it as the length limit leaves room for.
  void insert(std::string_view text);
  void backspace();
  void deleteChar();
  void toggleOverwrite() { overwrite_ = !overwrite_; }

  // Scrolls so that the cursor lies within `width` visible columns.
  void scrollToCursor(std::size_t width);

 private:
  void deleteSelection();
  void setSelection(std::size_t a, std::size_t b);

  std::string text_;
  std::size_t maxLength_;
  std::size_t cursor_ = 0;
  std::size_t anchor_ = 0;
  std::size_t selStart_ = 0;
  std::size_t selEnd_ = 0;
  std::size_t first_ = 0;
  bool overwrite_ = false;
};

}  // namespace varnel
