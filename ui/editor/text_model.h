// The editing model of a multi-line text: buffer, cursor, selection, modified flag and undo.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "ui/editor/text_buffer.h"
#include "ui/editor/undo_history.h"

namespace varnel {

class TextModel {
 public:
  static constexpr std::size_t TabWidth = 8;
  static constexpr std::string_view LineBreak = "\r\n";
  // The column a tab at `column` moves to.
  static constexpr std::size_t nextTabStop(std::size_t column) {
    return (column / TabWidth + 1) * TabWidth;
  }

  const TextBuffer& buffer() const { return buffer_; }
  // The whole text in one piece.
  std::string_view contiguous() { return buffer_.contiguous(); }
  std::size_t size() const { return buffer_.size(); }
  std::string text() const { return buffer_.text(); }
  std::string selectedText() const { return buffer_.text(selStart(), selEnd()); }

  std::size_t cursor() const { return cursor_; }
  std::size_t anchor() const { return anchor_; }
  std::size_t selStart() const { return std::min(cursor_, anchor_); }
  std::size_t selEnd() const { return std::max(cursor_, anchor_); }
  bool hasSelection() const { return cursor_ != anchor_; }

  bool modified() const { return modified_; }
  void setModified(bool modified) { modified_ = modified; }
  bool overwrite() const { return overwrite_; }
  void toggleOverwrite() { overwrite_ = !overwrite_; }
  void setUndoEnabled(bool enabled);
  bool canUndo() const { return history_.canUndo(); }

  // Replaces the whole text: cursor at the start, nothing selected, no undo, not modified.
  // False (and an empty text) when the text is too long.
  bool setText(std::string_view text);

  // Cursor movement; `extend` keeps the anchor so that the selection grows.
  void moveTo(std::size_t pos, bool extend);
  // Selects [from, to) with the cursor at `from` (both clamped to the text).
  void select(std::size_t from, std::size_t to);
  // Selects the word around pos, cursor at its end; nothing when pos is not in a word.
  void selectWord(std::size_t pos);
  void left(bool extend) { moveTo(previousPosition(cursor_), extend); }
  void right(bool extend) { moveTo(nextPosition(cursor_), extend); }
  void lineHome(bool extend) { moveTo(buffer_.startOfLineAt(cursor_), extend); }
  void lineEnd(bool extend) { moveTo(buffer_.endOfLineAt(cursor_), extend); }
  void wordLeft(bool extend) { moveTo(previousWord(cursor_), extend); }
  void wordRight(bool extend) { moveTo(nextWord(cursor_), extend); }
  void textHome(bool extend) { moveTo(0, extend); }
  void textEnd(bool extend) { moveTo(size(), extend); }
  // Moves `delta` lines up (negative) or down, keeping the column of the last sideways move.
  void moveLines(long delta, bool extend);

  // Editing; each returns false, changing nothing, when the text would grow too long.
  bool replaceSelection(std::string_view text);
  bool type(char ch);
  bool newLine(bool autoIndent);
  void backspace();
  void deleteChar();
  void deleteSelection() { replaceSelection({}); }
  // Replaces every match from the cursor on, as finding and replacing one match after another
  // would (each replacement its own undo step, the search going on after it, the cursor after
  // the last), in one pass over the text. False when a replacement would make the text too
  // long: the replacements before it are made and that match is selected.
  bool replaceAll(std::string_view pattern, std::string_view replacement, bool caseSensitive,
                  bool wholeWords);
  void undo();

  // Line edits (text_model_lines.cpp), each one undo step: the cursor's line with its break;
  // from the cursor to the next word; from the cursor to the end of its line.
  void deleteLine();
  void deleteWordRight();
  void deleteToLineEnd();
  // Whether the selection reaches into more than one line.
  bool selectionSpansLines() const;
  // The lines the selection touches (not the one it ends at the start of) move a tab stop to
  // the right (a tab before each line that is not empty) or to the left (the blanks up to the
  // first tab stop go); the lines stay selected. Indenting is false, changing nothing, when
  // the text would grow too long.
  bool indentLines();
  void outdentLines();

  // Positions around pos that skip a CR LF pair as one step.
  std::size_t previousPosition(std::size_t pos) const;
  std::size_t nextPosition(std::size_t pos) const;
  std::size_t previousWord(std::size_t pos) const;
  std::size_t nextWord(std::size_t pos) const;

  // Screen column of pos in its line (tabs expanded); the position shown at a column of a line.
  std::size_t columnOf(std::size_t pos) const;
  std::size_t positionAtColumn(std::size_t line, std::size_t column) const {
    return seekColumn(line, column).pos;
  }
  // The first position of the line whose cells reach beyond `column` (the line end when none
  // does) and the column it starts at.
  struct ColumnSeek {
    std::size_t pos;
    std::size_t column;
  };
  ColumnSeek seekColumn(std::size_t line, std::size_t column) const;
  std::size_t cursorLine() const { return buffer_.lineOf(cursor_); }
  std::size_t cursorColumn() const { return columnOf(cursor_); }

 private:
  bool change(std::size_t from, std::size_t to, std::string_view text, UndoStep::Kind kind);
  // Deletes [from, to) as one undo step of its own.
  void deleteRange(std::size_t from, std::size_t to);
  // The lines the selection touches, from the start of the first to the end of the last.
  struct LineBlock {
    std::size_t from;
    std::size_t to;
  };
  LineBlock selectedLines() const;
  // Replaces the block by `text` as one undo step and selects it.
  bool replaceBlock(const LineBlock& block, const std::string& text);
  void setCursor(std::size_t pos, std::size_t anchor);
  // The text changed from `pos` on: a column remembered beyond it no longer holds.
  void forgetColumnsFrom(std::size_t pos);

  TextBuffer buffer_;
  UndoHistory history_;
  std::size_t cursor_ = 0;
  std::size_t anchor_ = 0;
  std::size_t goalColumn_ = 0;
  bool modified_ = false;
  bool overwrite_ = false;
  bool undoEnabled_ = true;
  // Columns worked out lately: the cursor's and the first one drawn. Counting goes on from the
  // nearest of them on the same line, so that typing in a long line does not count its cells
  // from the start again.
  struct KnownColumn {
    std::size_t lineStart = 0;
    std::size_t pos = 0;
    std::size_t column = 0;
  };
  // The known column of the line at `lineStart` nearest before pos (or before column).
  KnownColumn nearestBefore(std::size_t lineStart, std::size_t pos, std::size_t column) const;
  mutable std::array<KnownColumn, 2> knownColumns_{};
};

}  // namespace varnel
