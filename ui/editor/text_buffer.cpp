/*
 * Keeps the text in one vector with a gap, so that edits close together move few bytes. Text
 * before gapStart_ lies at its own index, text after it is shifted by the gap's length, and
 * positions passed in never count the gap. insert and erase first bring the gap to the edit and
 * then correct starts_, which lineOf searches by bisection. Moving the gap changes the layout but
 * not the text, so starts_ stays valid.
 */
#include "ui/editor/text_buffer.h"

#include <algorithm>
#include <cstring>

namespace varnel {

std::string TextBuffer::text(std::size_t from, std::size_t to) const {
  std::string out;
  copyText(from, to, out);
  return out;
}

void TextBuffer::copyText(std::size_t from, std::size_t to, std::string& out) const {
  out.clear();
  to = std::min(to, size());
  if (from >= to) return;
  out.reserve(to - from);
  const std::size_t split = std::clamp(gapStart_, from, to);
  out.append(buffer_.data() + from, split - from);
  out.append(buffer_.data() + split + gapLength(), to - split);
}

std::string_view TextBuffer::contiguous() {
  moveGap(size());
  return {buffer_.data(), gapStart_};
}

void TextBuffer::moveGap(std::size_t pos) {
  if (pos < gapStart_) {
    const std::size_t count = gapStart_ - pos;
    // The two ranges overlap when the gap is shorter than the run being moved, hence memmove.
    std::memmove(buffer_.data() + gapEnd_ - count, buffer_.data() + pos, count);
    gapStart_ = pos;
    gapEnd_ -= count;
  } else if (pos > gapStart_) {
    const std::size_t count = pos - gapStart_;
    std::memmove(buffer_.data() + gapStart_, buffer_.data() + gapEnd_, count);
    gapStart_ += count;
    gapEnd_ += count;
  }
}

void TextBuffer::reserve(std::size_t wanted) {
  if (wanted <= buffer_.size()) return;
  // Rounds up to whole steps: 4097 wanted bytes give 8192. The tail is copied to the very end, so
  // all the new room joins the gap.
  const std::size_t newCapacity = (wanted + GrowStep - 1) / GrowStep * GrowStep;
  const std::size_t tail = buffer_.size() - gapEnd_;
  std::vector<char> grown(newCapacity);
  std::copy_n(buffer_.data(), gapStart_, grown.data());
  std::copy_n(buffer_.data() + gapEnd_, tail, grown.data() + newCapacity - tail);
  buffer_.swap(grown);
  gapEnd_ = newCapacity - tail;
}

bool TextBuffer::insert(std::size_t pos, std::string_view text) {
  // size() never exceeds MaxSize, so the subtraction cannot wrap, as an addition of two large
  // sizes could.
  if (text.size() > MaxSize - size()) return false;
  pos = std::min(pos, size());
  reserve(size() + text.size());
  moveGap(pos);
  std::copy_n(text.data(), text.size(), buffer_.data() + gapStart_);
  gapStart_ += text.size();
  indexInsert(pos, text);
  return true;
}

void TextBuffer::erase(std::size_t from, std::size_t to) {
  to = std::min(to, size());
  if (from >= to) return;
  moveGap(from);
  gapEnd_ += to - from;
  indexErase(from, to);
}

bool TextBuffer::assign(std::string_view text) {
  if (text.size() > MaxSize) return false;
  clear();
  return insert(0, text);
}

void TextBuffer::clear() {
  buffer_.clear();
  buffer_.shrink_to_fit();
  gapStart_ = gapEnd_ = 0;
  starts_.assign(1, 0);
}

void TextBuffer::indexInsert(std::size_t pos, std::string_view text) {
  // A start equal to pos stays, because the new text goes in behind it; later ones shift.
  // Inserting "x\n" at 3 turns starts 0, 3, 6 into 0, 3, 5, 8.
  auto next = std::upper_bound(starts_.begin(), starts_.end(), pos);
  for (auto it = next; it != starts_.end(); ++it) *it += text.size();
  std::vector<std::uint32_t> added;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n') added.push_back(static_cast<std::uint32_t>(pos + i + 1));
  starts_.insert(next, added.begin(), added.end());
}

void TextBuffer::indexErase(std::size_t from, std::size_t to) {
  // A start s follows the LF at s-1: it goes when that LF was inside [from, to).
  auto first = std::upper_bound(starts_.begin(), starts_.end(), from);
  // Erasing [3, 6) with starts 0, 3, 6, 9 drops 6 and moves 9 to 6.
  auto last = std::upper_bound(first, starts_.end(), to);
  for (auto it = last; it != starts_.end(); ++it) *it -= to - from;
  starts_.erase(first, last);
}

std::size_t TextBuffer::find(char ch, std::size_t from, std::size_t to) const {
  // Before the gap, then after it: each part is one block of memory.
  const std::size_t split = std::clamp(gapStart_, from, to);
  if (from < split) {
    const void* hit = std::memchr(buffer_.data() + from, ch, split - from);
    if (hit) return static_cast<const char*>(hit) - buffer_.data();
  }
  if (split < to) {
    // Shifting the base by the gap lets text positions index the second part directly, so the hit
    // needs no correction.
    const char* base = buffer_.data() + gapLength();
    const void* hit = std::memchr(base + split, ch, to - split);
    if (hit) return static_cast<const char*>(hit) - base;
  }
  return to;
}

std::size_t TextBuffer::lineOf(std::size_t pos) const {
  // starts_[0] is 0, so the bound lies past the first entry and the result is at least 0.
  return std::upper_bound(starts_.begin(), starts_.end(), pos) - starts_.begin() - 1;
}

std::size_t TextBuffer::lineEnd(std::size_t line) const {
  if (line + 1 >= starts_.size()) return size();
  std::size_t end = starts_[line + 1] - 1;
  // The first test keeps end - 1 from wrapping when the first line is empty.
  if (end > starts_[line] && at(end - 1) == '\r') --end;
  return end;
}

}  // namespace varnel
