// The terminal clipboard sequence: OSC 52 with the text as base64 of its UTF-8.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace varnel {

// Terminals refuse larger texts; they are not sent.
constexpr std::size_t MaxClipboardBytes = 100 * 1024;

// ESC ] 52 ; c ; base64 BEL for code page 437 text, its line breaks (CR LF) made LF; nothing
// when the UTF-8 text is larger than MaxClipboardBytes.
std::optional<std::string> Osc52Sequence(std::string_view cp437Text);

std::string Base64(std::string_view bytes);

}  // namespace varnel
