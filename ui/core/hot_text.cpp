/*
 * Measures, strips and matches texts whose hot letter stands between tildes. HotLetter and
 * HotLetterOfKey both fold case through UpperCp437, so a text's letter and a pressed key compare
 * with a plain ==. Both give 0 for no letter, so callers must rule out 0 before comparing.
 */
#include "ui/core/hot_text.h"

namespace varnel {

int HotTextWidth(std::string_view text) {
  int n = 0;
  for (char c : text) n += c != '~';
  return n;
}

std::string StripTildes(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != '~') out += c;
  return out;
}

std::uint8_t HotLetter(std::string_view text) {
  const std::size_t open = text.find('~');
  if (open == std::string_view::npos || open + 1 >= text.size() || text[open + 1] == '~') return 0;
  return UpperCp437(static_cast<std::uint8_t>(text[open + 1]));
}

std::uint8_t UpperCp437(std::uint8_t ch) {
  if (ch >= 'a' && ch <= 'z') return ch - 'a' + 'A';
  switch (ch) {
    case 129:
      return 154;  // ü
    case 130:
      return 144;  // é
    case 132:
      return 142;  // ä
    case 134:
      return 143;  // å
    case 135:
      return 128;  // ç
    case 145:
      return 146;  // æ
    case 148:
      return 153;  // ö
    case 164:
      return 165;  // ñ
    default:
      return ch;
  }
}

std::uint8_t HotLetterOfKey(KeyCode key, bool* alt) {
  const KeyCode mods = Modifiers(key);
  const KeyCode base = BaseKey(key);
  // Alt alone counts: with Shift or Ctrl held as well this is false, and the result is 0.
  if (alt) *alt = mods == Key::AltBit;
  if (!IsCharacter(base) || base <= ' ') return 0;
  if (mods != 0 && mods != Key::AltBit && mods != Key::ShiftBit) return 0;
  return UpperCp437(static_cast<std::uint8_t>(base));
}

}  // namespace varnel
