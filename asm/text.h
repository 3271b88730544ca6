// Text limits and the small text routines shared by the assembler.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace varnel::assembler {

constexpr std::size_t MaxText = 255;  // lines, fields and names made of them; never host paths
constexpr std::size_t MaxName = 32;   // labels, constants, macros, macro parameters

// Cuts a text to MaxText characters.
void CutText(std::string& text);
std::string CutText(std::string_view text, std::size_t limit = MaxText);

// Four upper-case hexadecimal digits.
std::string HexWord(std::uint16_t value);

// The text followed by blanks, cut to n characters.
std::string PadRight(std::string_view text, std::size_t n);

std::uint16_t SwapWord(std::uint16_t value);

// Full name of the file with its extension (".ASM", dot included) replaced: what follows the
// last "." of the last component. The extension takes the case of the base name; the name is
// never cut.
std::string ForceExtension(const std::string& name, const std::string& extension);

}  // namespace varnel::assembler
