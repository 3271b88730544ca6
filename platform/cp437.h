// Code page 437 <-> Unicode, and whole-text conversion to and from UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varnel {

// The character a code stands for in text: codes 0-31 and 127 stay control characters.
char32_t Cp437ToUnicode(std::uint8_t code);

// The glyph shown for a code on screen: codes 1-31 and 127 are drawn as their
// symbols (smileys, arrows...), code 0 as a blank.
char32_t Cp437Glyph(std::uint8_t code);

// The code for a Unicode character, accepting both control characters and the
// glyphs drawn for them; nothing when code page 437 has no such character.
std::optional<std::uint8_t> UnicodeToCp437(char32_t ch);

// Encodes one character as UTF-8 (invalid code points become U+FFFD).
void AppendUtf8(std::string& out, char32_t ch);

// Decodes the UTF-8 sequence at text[pos] and advances pos past it. A malformed
// sequence (bad lead or continuation byte, overlong form, surrogate, beyond
// U+10FFFF, cut short) yields nothing and advances by one byte.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& pos);

// Code page 437 text as UTF-8; control characters pass through unchanged.
std::string Cp437ToUtf8(std::string_view text);

// UTF-8 text as code page 437; characters the code page lacks and malformed
// bytes become `unmappable`.
std::string Utf8ToCp437(std::string_view text, char unmappable = '?');

}  // namespace varnel
