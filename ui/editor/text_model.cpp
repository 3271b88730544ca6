/*
 * Applies edits to a TextBuffer while keeping the cursor, the selection anchor, the goal column
 * and the undo history in step. Typing, line breaks and single deletions go through change, which
 * records a step before it touches the buffer; replaceAll builds a new text instead and records
 * each replacement itself. knownColumns_ holds earlier column counts from which columnOf and
 * seekColumn continue, so each edit must drop the ones it makes stale.
 */
#include "ui/editor/text_model.h"

#include <algorithm>
#include <optional>
#include <string>

#include "ui/editor/text_search.h"

namespace varnel {

void TextModel::setUndoEnabled(bool enabled) {
  undoEnabled_ = enabled;
  // Steps recorded earlier would no longer fit a text edited while recording is off.
  if (!enabled) history_.clear();
}

bool TextModel::setText(std::string_view text) {
  const bool fits = buffer_.assign(text);
  // A refused assign leaves the old text in place, so it is cleared here to agree with the reset
  // cursor and history below.
  if (!fits) buffer_.clear();
  knownColumns_ = {};
  history_.clear();
  cursor_ = anchor_ = goalColumn_ = 0;
  modified_ = false;
  return fits;
}

void TextModel::setCursor(std::size_t pos, std::size_t anchor) {
  cursor_ = std::min(pos, size());
  anchor_ = std::min(anchor, size());
  history_.breakMerge();
}

void TextModel::moveTo(std::size_t pos, bool extend) {
  setCursor(pos, extend ? anchor_ : pos);
  goalColumn_ = columnOf(cursor_);
}

void TextModel::select(std::size_t from, std::size_t to) {
  setCursor(from, to);
  goalColumn_ = columnOf(cursor_);
}

void TextModel::selectWord(std::size_t pos) {
  std::size_t start = std::min(pos, size());
  std::size_t end = start;
  while (start > 0 && IsWordChar437(buffer_.at(start - 1))) --start;
  while (end < size() && IsWordChar437(buffer_.at(end))) ++end;
  select(end, start);
}

// goalColumn_ is left alone, unlike in moveTo, so that crossing a short line does not lose the
// column the cursor came from. Moves beyond the first or last line stop there.
void TextModel::moveLines(long delta, bool extend) {
  const long last = static_cast<long>(buffer_.lineCount()) - 1;
  const long line = std::clamp(static_cast<long>(cursorLine()) + delta, 0L, last);
  const std::size_t pos = positionAtColumn(static_cast<std::size_t>(line), goalColumn_);
  setCursor(pos, extend ? anchor_ : pos);
}

bool TextModel::change(std::size_t from, std::size_t to, std::string_view text,
                       UndoStep::Kind kind) {
  // Only the net growth counts: replacing 10 characters by 12 needs 2 free. The first test keeps
  // the unsigned subtraction from wrapping. Refusing before anything is recorded or erased means
  // the insert below cannot run out of room and leave half an edit.
  if (text.size() > to - from && text.size() - (to - from) > TextBuffer::MaxSize - size())
    return false;
  // Must come before the erase: the step keeps the text about to go and the cursor and anchor that
  // undo restores.
  if (undoEnabled_)
    history_.record({kind, from, buffer_.text(from, to), std::string(text), cursor_, anchor_});
  // Has to happen before columnOf runs below, which could otherwise continue from a count made in
  // the old text.
  forgetColumnsFrom(from);
  buffer_.erase(from, to);
  buffer_.insert(from, text);
  modified_ = true;
  cursor_ = anchor_ = from + text.size();
  goalColumn_ = columnOf(cursor_);
  return true;
}

bool TextModel::replaceSelection(std::string_view text) {
  history_.breakMerge();
  return change(selStart(), selEnd(), text, UndoStep::Kind::Other);
}

bool TextModel::type(char ch) {
  std::size_t from = selStart();
  std::size_t to = selEnd();
  // Overwriting takes one character, but at a line's end it inserts, so the line break survives.
  if (!hasSelection() && overwrite_ && cursor_ < buffer_.endOfLineAt(cursor_)) to = cursor_ + 1;
  return change(from, to, std::string_view(&ch, 1), UndoStep::Kind::Typing);
}

bool TextModel::newLine(bool autoIndent) {
  std::string text(LineBreak);
  if (autoIndent) {
    // Blanks are copied only up to the selection's start: with the cursor at column 2 of a line
    // indented by 4 spaces, the new line gets 2.
    std::size_t pos = buffer_.startOfLineAt(selStart());
    for (; pos < selStart(); ++pos) {
      const char ch = buffer_.at(pos);
      if (ch != ' ' && ch != '\t') break;
      text += ch;
    }
  }
  history_.breakMerge();
  return change(selStart(), selEnd(), text, UndoStep::Kind::Other);
}

void TextModel::backspace() {
  if (hasSelection()) {
    deleteSelection();
    return;
  }
  if (cursor_ == 0) return;
  change(previousPosition(cursor_), cursor_, {}, UndoStep::Kind::Backspace);
}

void TextModel::deleteChar() {
  if (hasSelection()) {
    deleteSelection();
    return;
  }
  if (cursor_ >= size()) return;
  change(cursor_, nextPosition(cursor_), {}, UndoStep::Kind::Delete);
}

// Works from the cursor onward. Matches are sought in the old text and each search resumes behind
// the last match, so replacing "a" by "aa" ends. When a replacement would pass MaxSize the result
// is false, but those already made are kept.
bool TextModel::replaceAll(std::string_view pattern, std::string_view replacement,
                           bool caseSensitive, bool wholeWords) {
  // This view points into the buffer's own storage, so the buffer must stay untouched until the
  // result is complete.
  const std::string_view text = buffer_.contiguous();
  const TextMatches matches(text, pattern, caseSensitive, wholeWords);
  std::string result;  // the text up to `copied`, with its replacements
  std::size_t copied = 0;
  std::optional<bool> wordCharBefore;  // at `copied`, once a replacement ends there
  std::size_t grownSize = text.size();
  bool fits = true;
  bool anyFound = false;
  bool modified = false;
  history_.breakMerge();
  for (auto found = matches.next(cursor_); found; found = matches.next(copied, wordCharBefore)) {
    anyFound = true;
    result.append(text, copied, *found - copied);
    const std::size_t at = result.size();
    // Selected as a search leaves it: cursor after the match.
    cursor_ = at + pattern.size();
    anchor_ = at;
    if (replacement.size() > pattern.size() &&
        replacement.size() - pattern.size() > TextBuffer::MaxSize - grownSize) {
      // The text before this match is already in result, so copied moves up to the match and the
      // tail added below begins with it. The match stays selected.
      fits = false;
      copied = *found;
      break;
    }
    grownSize = grownSize - pattern.size() + replacement.size();
    // Positions are those in the result, because undo takes the steps back last first, while
    // earlier replacements still stand. Replacing "a" by "bb" in "a a" records positions 0 and 3.
    if (undoEnabled_)
      history_.record({UndoStep::Kind::Other, at, std::string(text.substr(*found, pattern.size())),
                       std::string(replacement), cursor_, anchor_});
    result.append(replacement);
    cursor_ = anchor_ = result.size();
    copied = *found + pattern.size();
    // The next search must judge a word's start by what now precedes it, the end of the result,
    // which may differ from the old text.
    wordCharBefore = !result.empty() && IsWordChar437(result.back());
    modified = true;
  }
  if (modified) {
    result.append(text.substr(copied));
    buffer_.assign(result);
    knownColumns_ = {};
    modified_ = true;
  }
  if (anyFound) goalColumn_ = columnOf(cursor_);
  return fits;
}

void TextModel::undo() {
  if (!history_.canUndo()) return;
  const UndoStep step = history_.pop();
  forgetColumnsFrom(step.pos);
  buffer_.erase(step.pos, step.pos + step.inserted.size());
  buffer_.insert(step.pos, step.removed);
  // Undo counts as a change as well, even when it brings back the text last saved.
  modified_ = true;
  cursor_ = std::min(step.cursor, size());
  anchor_ = std::min(step.anchor, size());
  goalColumn_ = columnOf(cursor_);
}

std::size_t TextModel::previousPosition(std::size_t pos) const {
  if (pos == 0) return 0;
  if (pos >= 2 && buffer_.at(pos - 1) == '\n' && buffer_.at(pos - 2) == '\r') return pos - 2;
  return pos - 1;
}

std::size_t TextModel::nextPosition(std::size_t pos) const {
  if (pos >= size()) return size();
  if (buffer_.at(pos) == '\r' && pos + 1 < size() && buffer_.at(pos + 1) == '\n') return pos + 2;
  return pos + 1;
}

// Skips separators first and then the word, so it stops on a word's first character: in "one two",
// position 5 gives 4. nextWord skips in the other order and also stops at a word's start.
std::size_t TextModel::previousWord(std::size_t pos) const {
  while (pos > 0 && !IsWordChar437(buffer_.at(pos - 1))) --pos;
  while (pos > 0 && IsWordChar437(buffer_.at(pos - 1))) --pos;
  return pos;
}

std::size_t TextModel::nextWord(std::size_t pos) const {
  while (pos < size() && IsWordChar437(buffer_.at(pos))) ++pos;
  while (pos < size() && !IsWordChar437(buffer_.at(pos))) ++pos;
  return std::min(pos, size());
}

namespace {

constexpr std::size_t CheapCount = 256;

}  // namespace

// An entry exactly at pos stays valid, since its column depends only on the characters before it.
void TextModel::forgetColumnsFrom(std::size_t pos) {
  for (KnownColumn& known : knownColumns_)
    if (pos < known.pos) known = {};
}

// Falls back to the line's start at column 0. An entry past pos or column is of no use, because
// the callers only count forward.
TextModel::KnownColumn TextModel::nearestBefore(std::size_t lineStart, std::size_t pos,
                                                std::size_t column) const {
  KnownColumn best{lineStart, lineStart, 0};
  for (const KnownColumn& known : knownColumns_)
    if (known.lineStart == lineStart && known.pos <= pos && known.column <= column &&
        known.pos > best.pos)
      best = known;
  return best;
}

std::size_t TextModel::columnOf(std::size_t pos) const {
  pos = std::min(pos, size());
  const std::size_t start = buffer_.startOfLineAt(pos);
  const KnownColumn from = nearestBefore(start, pos, SIZE_MAX);
  std::size_t p = from.pos;
  std::size_t column = from.column;
  // Runs without a tab are counted whole.
  while (p < pos) {
    const std::size_t tab = buffer_.find('\t', p, pos);
    column += tab - p;
    if (tab == pos) break;
    column = nextTabStop(column);
    p = tab + 1;
  }
  // Remembers the latest answer, so that moving right along a long line counts only the new part.
  knownColumns_[0] = {start, pos, column};
  return column;
}

// Finds the last position whose column does not pass the wanted one and returns the column really
// reached. A column inside a tab's width stops before the tab, and one beyond the text stops at
// the line's end.
TextModel::ColumnSeek TextModel::seekColumn(std::size_t line, std::size_t column) const {
  const std::size_t start = buffer_.lineStart(line);
  const std::size_t end = buffer_.lineEnd(line);
  const KnownColumn from = nearestBefore(start, end, column);
  std::size_t pos = from.pos;
  std::size_t col = from.column;
  while (pos < end) {
    const std::size_t tab = buffer_.find('\t', pos, end);
    // Within a run without tabs a character is one column wide, so the place follows by addition:
    // from position 10 at column 14, column 20 is position 16.
    if (col + (tab - pos) > column) {
      pos += column - col;
      col = column;
      break;
    }
    col += tab - pos;
    pos = tab;
    if (pos == end) break;
    const std::size_t next = nextTabStop(col);
    if (next > column) break;
    col = next;
    ++pos;
  }
  // Only a long count is worth keeping: the short lines drawn beside a long one must not push
  // out its place.
  if (pos - from.pos > CheapCount) knownColumns_[1] = {start, pos, col};
  return {pos, col};
}

}  // namespace varnel
