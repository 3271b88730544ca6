// Finding a pattern in code page 437 text, optionally ignoring case or only as a whole word.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace varnel {

// Letters (with all of code page 437 from 128 up), digits and the underscore.
bool IsWordChar437(char ch);

// The matches of one pattern in one text, found one after another in a single pass.
class TextMatches {
 public:
  // The text must outlive the matches.
  TextMatches(std::string_view text, std::string_view pattern, bool caseSensitive, bool wholeWords);
  TextMatches(const TextMatches&) = delete;
  TextMatches& operator=(const TextMatches&) = delete;

  // The first match at or after `from`; a whole-word match has no word character on either
  // side. `wordCharBeforeFrom` tells what stands before `from` when that is no longer the
  // text's own character (a replacement ends there); nothing: the text's.
  std::optional<std::size_t> next(std::size_t from,
                                  std::optional<bool> wordCharBeforeFrom = std::nullopt) const;

 private:
  bool isWholeWord(std::size_t pos, std::size_t from, std::optional<bool> wordCharBeforeFrom) const;

  std::string_view text_;
  std::string folded_;         // the text with case folded, when case does not count
  std::string_view searched_;  // the text or its folded copy
  std::string pattern_;        // folded likewise
  std::boyer_moore_horspool_searcher<std::string::const_iterator> searcher_;
  bool wholeWords_;
};

// The first match at or after `from`.
std::optional<std::size_t> FindText(std::string_view text, std::size_t from,
                                    std::string_view pattern, bool caseSensitive, bool wholeWords);

}  // namespace varnel
