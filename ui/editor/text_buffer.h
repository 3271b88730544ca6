// A gap buffer of code page 437 text with an index of line starts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varnel {

// Lines end at LF; a CR right before the LF belongs to the line break. Positions are byte
// offsets into the text.
class TextBuffer {
 public:
  static constexpr std::size_t MaxSize = 65520;
  static constexpr std::size_t GrowStep = 4096;

  TextBuffer() : starts_{0} {}

  std::size_t size() const { return buffer_.size() - gapLength(); }
  std::size_t capacity() const { return buffer_.size(); }
  char at(std::size_t pos) const {
    return pos < gapStart_ ? buffer_[pos] : buffer_[pos + gapLength()];
  }
  std::string text(std::size_t from, std::size_t to) const;
  std::string text() const { return text(0, size()); }
  // text(from, to) into out, which keeps its storage.
  void copyText(std::size_t from, std::size_t to, std::string& out) const;
  // The whole text in one piece (moves the gap to the end).
  std::string_view contiguous();

  // False, with nothing changed, when the text would grow beyond MaxSize.
  bool insert(std::size_t pos, std::string_view text);
  void erase(std::size_t from, std::size_t to);
  bool assign(std::string_view text);
  void clear();

  // The first position of `ch` in [from, to), or `to`.
  std::size_t find(char ch, std::size_t from, std::size_t to) const;

  std::size_t lineCount() const { return starts_.size(); }
  std::size_t lineOf(std::size_t pos) const;
  std::size_t lineStart(std::size_t line) const { return starts_[line]; }
  // The position of the line's break (or the end of the text on the last line).
  std::size_t lineEnd(std::size_t line) const;
  // Start of the line holding pos, end of the line holding pos.
  std::size_t startOfLineAt(std::size_t pos) const { return starts_[lineOf(pos)]; }
  std::size_t endOfLineAt(std::size_t pos) const { return lineEnd(lineOf(pos)); }

 private:
  std::size_t gapLength() const { return gapEnd_ - gapStart_; }
  void moveGap(std::size_t pos);
  void reserve(std::size_t size);
  void indexInsert(std::size_t pos, std::string_view text);
  void indexErase(std::size_t from, std::size_t to);

  std::vector<char> buffer_;
  std::size_t gapStart_ = 0;
  std::size_t gapEnd_ = 0;
  std::vector<std::uint32_t> starts_;  // starts_[0] == 0; then the position after each LF
};

}  // namespace varnel
