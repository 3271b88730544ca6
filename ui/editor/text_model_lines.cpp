// The model's edits of whole lines and of the text right of the cursor.
#include <string>

#include "ui/editor/text_model.h"

namespace varnel {

namespace {

// Index 0 counts as a line start because selectedLines() begins its block at one.
bool AtLineStart(const std::string& text, std::size_t i) {
  return i == 0 || text[i - 1] == '\n';
}

// A carriage return ends the line only when a line feed follows; a lone one is content.
bool EmptyLineAt(const std::string& text, std::size_t i) {
  return i == text.size() || text[i] == '\n' ||
         (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n');
}

}  // namespace

void TextModel::deleteRange(std::size_t from, std::size_t to) {
  // Nothing to delete, as in deleteToLineEnd() at a line's end, leaves no undo step and does not
  // break off a run of typing.
  if (from >= to) return;
  history_.breakMerge();
  change(from, to, {}, UndoStep::Kind::Other);
  history_.breakMerge();
}

void TextModel::deleteLine() {
  const std::size_t end = buffer_.endOfLineAt(cursor_);
  deleteRange(buffer_.startOfLineAt(cursor_), nextPosition(end));
}

void TextModel::deleteWordRight() {
  deleteRange(cursor_, nextWord(cursor_));
}

void TextModel::deleteToLineEnd() {
  deleteRange(cursor_, buffer_.endOfLineAt(cursor_));
}

// A selection ending at the start of the next line counts as spanning lines here, though
// selectedLines() leaves that line out.
bool TextModel::selectionSpansLines() const {
  return hasSelection() && buffer_.lineOf(selStart()) != buffer_.lineOf(selEnd());
}

TextModel::LineBlock TextModel::selectedLines() const {
  const std::size_t from = buffer_.startOfLineAt(selStart());
  const std::size_t end = selEnd();
  // A selection that ends at the start of a line leaves that line out.
  if (end > from && buffer_.startOfLineAt(end) == end) return {from, end};
  // Also reached without a selection when the cursor is at a line start (end equals from), so the
  // cursor's line is the block.
  return {from, buffer_.endOfLineAt(end)};
}

bool TextModel::replaceBlock(const LineBlock& block, const std::string& text) {
  history_.breakMerge();
  if (!change(block.from, block.to, text, UndoStep::Kind::Other)) return false;
  history_.breakMerge();
  setCursor(block.from + text.size(), block.from);
  // The cursor has moved, so the column that moveLines() keeps is taken anew.
  goalColumn_ = columnOf(cursor_);
  return true;
}

bool TextModel::indentLines() {
  const LineBlock block = selectedLines();
  const std::string old = buffer_.text(block.from, block.to);
  std::string indented;
  for (std::size_t i = 0; i < old.size(); ++i) {
    if (AtLineStart(old, i) && !EmptyLineAt(old, i)) indented += '\t';
    indented += old[i];
  }
  // Equal sizes mean that no line got a tab, all being empty; that is a success without an undo
  // step.
  return indented.size() == old.size() || replaceBlock(block, indented);
}

void TextModel::outdentLines() {
  const LineBlock block = selectedLines();
  const std::string old = buffer_.text(block.from, block.to);
  std::string outdented;
  for (std::size_t i = 0; i < old.size();) {
    if (AtLineStart(old, i)) {
      // The blanks before the first tab stop, a tab that reaches it included.
      std::size_t column = 0;
      // Ten spaces lose eight and keep two; two spaces and a tab all go, as the tab sets column to
      // TabWidth and ends the loop.
      while (i < old.size() && column < TabWidth && (old[i] == ' ' || old[i] == '\t')) {
        column = old[i] == '\t' ? TabWidth : column + 1;
        ++i;
      }
      // The blanks ran to the end of the block, so no character is left to copy.
      if (i == old.size()) break;
    }
    outdented += old[i++];
  }
  if (outdented.size() != old.size()) replaceBlock(block, outdented);
}

}  // namespace varnel
