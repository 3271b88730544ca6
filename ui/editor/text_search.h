// Finding a pattern in code page 437 text, optionally ignoring case or only as a whole word.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace varnel {

// Letters (with all of code page 437 from 128 up), digits and the underscore.
bool IsWordChar437(char ch);

// The first match at or after `from`; a whole-word match has no word character on either side.
std::optional<std::size_t> FindText(std::string_view text, std::size_t from,
                                    std::string_view pattern, bool caseSensitive, bool wholeWords);

}  // namespace varnel
