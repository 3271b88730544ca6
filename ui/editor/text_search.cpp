/*
 * Searches code page 437 text byte by byte. TextMatches prepares the pattern once, with folded
 * copies of text and pattern when case does not count; next() then finds candidates in the
 * searched view and checks word borders in the original text. Folding keeps positions, so a place
 * found in the copy holds in the text.
 */
#include "ui/editor/text_search.h"

#include <algorithm>
#include <array>

namespace varnel {

namespace {

// Case folding covers ASCII letters and these upper- and lower-case pairs of code page 437.
constexpr std::array<std::pair<unsigned char, unsigned char>, 8> AccentedPairs{{
    {142, 132},  // Ä ä
    {153, 148},  // Ö ö
    {154, 129},  // Ü ü
    {144, 130},  // É é
    {143, 134},  // Å å
    {146, 145},  // Æ æ
    {128, 135},  // Ç ç
    {165, 164},  // Ñ ñ
}};

// Each code first stands for itself, then upper case goes to lower: 'A' (65) becomes 97, and 144
// becomes 130.
constexpr std::array<unsigned char, 256> MakeFoldTable() {
  std::array<unsigned char, 256> table{};
  for (int i = 0; i < 256; ++i) table[i] = static_cast<unsigned char>(i);
  for (int c = 'A'; c <= 'Z'; ++c) table[c] = static_cast<unsigned char>(c - 'A' + 'a');
  for (const auto& [upper, lower] : AccentedPairs) table[upper] = lower;
  return table;
}

constexpr std::array<unsigned char, 256> Fold = MakeFoldTable();

// Folding keeps every byte in its place, so positions in the folded text are the text's.
std::string Folded(std::string_view text) {
  std::string folded(text.size(), '\0');
  std::transform(text.begin(), text.end(), folded.begin(),
                 [](char c) { return static_cast<char>(Fold[static_cast<unsigned char>(c)]); });
  return folded;
}

}  // namespace

bool IsWordChar437(char ch) {
  // Plain char may be signed, which would make codes from 128 up negative.
  const auto code = static_cast<unsigned char>(ch);
  return code == '_' || code >= 128 || (code >= '0' && code <= '9') ||
         (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
}

// Relies on the order the members are declared in: searched_ may view folded_, and searcher_ holds
// iterators into pattern_, so both must exist first.
TextMatches::TextMatches(std::string_view text, std::string_view pattern, bool caseSensitive,
                         bool wholeWords)
    : text_(text),
      folded_(caseSensitive ? std::string() : Folded(text)),
      searched_(caseSensitive ? text : std::string_view(folded_)),
      pattern_(caseSensitive ? std::string(pattern) : Folded(pattern)),
      searcher_(pattern_.begin(), pattern_.end()),
      wholeWords_(wholeWords) {}

bool TextMatches::isWholeWord(std::size_t pos, std::size_t from,
                              std::optional<bool> wordCharBeforeFrom) const {
  // The caller's answer counts only for a match right at `from`; later matches have the text's own
  // character before them.
  const bool wordBefore = pos == from && wordCharBeforeFrom
                              ? *wordCharBeforeFrom
                              : pos > 0 && IsWordChar437(text_[pos - 1]);
  const std::size_t end = pos + pattern_.size();
  return !wordBefore && (end >= text_.size() || !IsWordChar437(text_[end]));
}

std::optional<std::size_t> TextMatches::next(std::size_t from,
                                             std::optional<bool> wordCharBeforeFrom) const {
  // Checking `from` first keeps the subtraction from wrapping below zero.
  if (pattern_.empty() || from > text_.size() || pattern_.size() > text_.size() - from)
    return std::nullopt;
  // After a rejected candidate the search resumes one byte on, not past it, since matches may
  // overlap: for whole words "x x" in "bx x x", position 1 fails and 3 matches.
  for (auto it = searched_.begin() + from;; ++it) {
    it = std::search(it, searched_.end(), searcher_);
    if (it == searched_.end()) return std::nullopt;
    const auto pos = static_cast<std::size_t>(it - searched_.begin());
    if (!wholeWords_ || isWholeWord(pos, from, wordCharBeforeFrom)) return pos;
  }
}

std::optional<std::size_t> FindText(std::string_view text, std::size_t from,
                                    std::string_view pattern, bool caseSensitive, bool wholeWords) {
  // Folds the whole text on each call when case does not count, so repeated searches are cheaper
  // through one TextMatches.
  return TextMatches(text, pattern, caseSensitive, wholeWords).next(from);
}

}  // namespace varnel
