// Texts with a hot letter marked by a tilde pair ("~F~ile", "O~K~"), and the letter matching
// of hot keys. Letters compare without case, umlauts included (code page 437).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/core/keys.h"

namespace varnel {

// The columns the text takes on screen (tildes not counted).
int HotTextWidth(std::string_view text);
// The text without its tildes.
std::string StripTildes(std::string_view text);
// The hot letter in upper case, 0 when the text marks none.
std::uint8_t HotLetter(std::string_view text);

// Upper case of a code page 437 character (a-z, and the letters with umlauts and accents that
// have a capital).
std::uint8_t UpperCp437(std::uint8_t ch);

// The letter a key stands for when it triggers a hot letter: a plain character or
// Alt+character, in upper case; 0 otherwise. `alt` tells whether Alt was held.
std::uint8_t HotLetterOfKey(KeyCode key, bool* alt = nullptr);

}  // namespace varnel
