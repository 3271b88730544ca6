// Gathers a bracketed paste from the pieces the terminal delivers: its bytes up to the closing
// ESC [201~, however the pieces cut that sequence.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace varnel {

class PasteCollector {
 public:
  // Keeps at most `limit` bytes of the paste; the rest is looked through for the closing
  // sequence only, not kept.
  explicit PasteCollector(std::size_t limit) : limit_(limit) {}

  // Takes the next piece; true once the closing sequence has come (what followed it is in
  // after()). Pieces after that are not taken.
  bool add(std::string_view piece);
  // Ends the paste without its closing sequence (it paused): the beginning of a closing
  // sequence held back so far is text after all.
  void finish();

  // The paste's bytes, at most the limit.
  const std::string& bytes() const { return bytes_; }
  // What came after the closing sequence in the last piece: input that is no longer pasted.
  const std::string& after() const { return after_; }

 private:
  void keep(std::string_view text);

  std::size_t limit_;
  std::string bytes_;
  std::string heldBack_;  // the end of the last piece, which may begin the closing sequence
  std::string after_;
  bool closed_ = false;
};

}  // namespace varnel
