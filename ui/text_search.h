// Finding a pattern in code page 437 text, optionally ignoring case or only as a whole word.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace varnel {

// Case folding of code page 437: ASCII letters and the accented letters that have both cases.
unsigned char FoldCase437(unsigned char code);
bool IsWordChar437(char ch);

// The first match at or after `from`; a whole-word match has no word character on either side.
std::optional<std::size_t> FindText(std::string_view text, std::size_t from,
                                    std::string_view pattern, bool caseSensitive, bool wholeWords);

}  // namespace varnel
