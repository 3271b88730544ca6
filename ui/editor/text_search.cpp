#include "ui/editor/text_search.h"

#include <algorithm>
#include <array>
#include <functional>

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

constexpr std::array<unsigned char, 256> MakeFoldTable() {
  std::array<unsigned char, 256> table{};
  for (int i = 0; i < 256; ++i) table[i] = static_cast<unsigned char>(i);
  for (int c = 'A'; c <= 'Z'; ++c) table[c] = static_cast<unsigned char>(c - 'A' + 'a');
  for (const auto& [upper, lower] : AccentedPairs) table[upper] = lower;
  return table;
}

constexpr std::array<unsigned char, 256> Fold = MakeFoldTable();

struct FoldedEqual {
  bool operator()(char a, char b) const {
    return Fold[static_cast<unsigned char>(a)] == Fold[static_cast<unsigned char>(b)];
  }
};

struct FoldedHash {
  std::size_t operator()(char c) const { return Fold[static_cast<unsigned char>(c)]; }
};

bool IsWholeWord(std::string_view text, std::size_t pos, std::size_t length) {
  const bool startsWord = pos == 0 || !IsWordChar437(text[pos - 1]);
  const bool endsWord = pos + length >= text.size() || !IsWordChar437(text[pos + length]);
  return startsWord && endsWord;
}

template <typename Searcher>
std::optional<std::size_t> Scan(std::string_view text, std::size_t from, std::size_t length,
                                bool wholeWords, const Searcher& searcher) {
  auto it = text.begin() + from;
  while (true) {
    it = std::search(it, text.end(), searcher);
    if (it == text.end()) return std::nullopt;
    const std::size_t pos = it - text.begin();
    if (!wholeWords || IsWholeWord(text, pos, length)) return pos;
    ++it;
  }
}

}  // namespace

bool IsWordChar437(char ch) {
  const auto code = static_cast<unsigned char>(ch);
  return code == '_' || code >= 128 || (code >= '0' && code <= '9') ||
         (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
}

std::optional<std::size_t> FindText(std::string_view text, std::size_t from,
                                    std::string_view pattern, bool caseSensitive, bool wholeWords) {
  if (pattern.empty() || from > text.size() || pattern.size() > text.size() - from)
    return std::nullopt;
  if (caseSensitive)
    return Scan(text, from, pattern.size(), wholeWords,
                std::boyer_moore_horspool_searcher(pattern.begin(), pattern.end()));
  return Scan(text, from, pattern.size(), wholeWords,
              std::boyer_moore_horspool_searcher(pattern.begin(), pattern.end(), FoldedHash{},
                                                 FoldedEqual{}));
}

}  // namespace varnel
