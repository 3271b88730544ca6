/*
 * Searches each piece for the closing sequence, holding back a tail that might be its beginning
 * until the next piece decides.
 */
#include "ui/terminal/paste_collector.h"

#include <algorithm>

namespace varnel {
namespace {

constexpr std::string_view PasteEnd = "\x1B[201~";

// How many bytes at the end of `text` could begin the closing sequence.
std::size_t OpenEnd(std::string_view text) {
  // The longest match is tried first, at most five bytes, since a whole sequence was already found
  // by add(). Text ending in ESC [20 gives 4.
  for (std::size_t length = std::min(text.size(), PasteEnd.size() - 1); length > 0; --length)
    if (text.ends_with(PasteEnd.substr(0, length))) return length;
  return 0;
}

}  // namespace

bool PasteCollector::add(std::string_view piece) {
  if (closed_) return true;
  // Declared out here because piece may view it until the function returns.
  std::string joined;
  if (!heldBack_.empty()) {
    joined = std::move(heldBack_) + std::string(piece);
    heldBack_.clear();
    piece = joined;
  }
  if (const std::size_t end = piece.find(PasteEnd); end != std::string_view::npos) {
    keep(piece.substr(0, end));
    after_ = piece.substr(end + PasteEnd.size());
    closed_ = true;
    return true;
  }
  const std::size_t open = OpenEnd(piece);
  keep(piece.substr(0, piece.size() - open));
  heldBack_ = piece.substr(piece.size() - open);
  return false;
}

void PasteCollector::finish() {
  keep(heldBack_);
  heldBack_.clear();
  closed_ = true;
}

void PasteCollector::keep(std::string_view text) {
  // Once bytes_ is full this appends nothing, while add() goes on searching.
  bytes_.append(text.substr(0, limit_ - std::min(limit_, bytes_.size())));
}

}  // namespace varnel
