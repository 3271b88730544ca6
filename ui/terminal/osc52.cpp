/*
 * Builds the sequence that hands text to the terminal's clipboard: line breaks are reduced, the
 * text becomes UTF-8, and that is wrapped as base64.
 */
#include "ui/terminal/osc52.h"

#include "platform/cp437.h"

namespace varnel {

// Each three bytes become four digits, and a short last group is filled up with "=": "Ma" gives
// "TWE=".
std::string Base64(std::string_view bytes) {
  static constexpr char digits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t left = bytes.size() - i;
    std::uint32_t group = static_cast<unsigned char>(bytes[i]) << 16;
    if (left > 1) group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (left > 2) group |= static_cast<unsigned char>(bytes[i + 2]);
    out += digits[group >> 18 & 63];
    out += digits[group >> 12 & 63];
    out += left > 1 ? digits[group >> 6 & 63] : '=';
    out += left > 2 ? digits[group & 63] : '=';
  }
  return out;
}

std::optional<std::string> Osc52Sequence(std::string_view cp437Text) {
  std::string unix;
  unix.reserve(cp437Text.size());
  for (std::size_t i = 0; i < cp437Text.size(); ++i) {
    // Only a CR directly before LF is dropped; a lone CR stays.
    if (cp437Text[i] == '\r' && i + 1 < cp437Text.size() && cp437Text[i + 1] == '\n') continue;
    unix += cp437Text[i];
  }
  const std::string utf8 = Cp437ToUtf8(unix);
  // The limit applies before base64, which adds about a third.
  if (utf8.size() > MaxClipboardBytes) return std::nullopt;
  return "\x1B]52;c;" + Base64(utf8) + "\a";
}

}  // namespace varnel
