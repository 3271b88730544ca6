// The character set the terminal speaks, as the locale names it (LC_CTYPE): which characters
// it can show in one cell, and how the bytes typed or pasted there become characters.
#pragma once

#include <string>
#include <string_view>

namespace varnel {

class TerminalCharset {
 public:
  enum class Kind {
    Utf8,
    // The C locale: only ASCII is shown; bytes above it are read as UTF-8 where they form it,
    // as the terminals of a shell without a locale mostly send them.
    Ascii,
    // Any other set (Latin-1...): the locale's own conversion.
    Locale,
  };

  explicit TerminalCharset(Kind kind = Kind::Utf8) : kind_(kind) {}
  // The set of the current locale (after setlocale), from nl_langinfo(CODESET).
  static TerminalCharset ofLocale();

  bool isUtf8() const { return kind_ == Kind::Utf8; }

  // Whether the character can be written as one cell.
  bool canShow(char32_t ch) const;

  enum class Step { Char, More, Invalid };
  // How `bytes` begin: one whole character (stored in `ch`), the start of one, or no
  // character.
  Step decode(std::string_view bytes, char32_t& ch) const;

  // A character that canShow accepts as the terminal is sent it.
  std::string encode(char32_t ch) const;

  // Text as the terminal sent it, in code page 437: characters the code page lacks and bytes
  // that are no character become "?".
  std::string toCp437(std::string_view bytes) const;

 private:
  Kind kind_;
};

}  // namespace varnel
