/*
 * Turns file URIs into paths and paths into file URIs, byte by byte and without asking the file
 * system. The parts of a URI are split off before its escapes are decoded, so an escaped separator
 * stays part of the path.
 */
#include "lsp/uri.h"

namespace varnel::lsp {
namespace {

constexpr std::string_view Scheme = "file://";

int HexValue(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

bool IsUnreserved(unsigned char ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
         ch == '-' || ch == '.' || ch == '_' || ch == '~';
}

std::optional<std::string> Decoded(std::string_view text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      decoded.push_back(text[i]);
      continue;
    }
    // Both digits must lie within the text: "%4" at the end is refused, while "%41" gives "A".
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = HexValue(text[i + 1]);
    const int low = HexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    decoded.push_back(static_cast<char>(high << 4 | low));
    i += 2;
  }
  if (decoded.find('\0') != std::string::npos) return std::nullopt;
  return decoded;
}

}  // namespace

std::optional<std::string> PathOfUri(std::string_view uri) {
  if (!uri.starts_with(Scheme)) return std::nullopt;
  std::string_view rest = uri.substr(Scheme.size());
  const std::size_t slash = rest.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::string_view host = rest.substr(0, slash);
  if (!host.empty() && host != "localhost") return std::nullopt;
  rest = rest.substr(slash);
  // Cut before decoding: "/a%3Fb#x" becomes "/a%3Fb" and then "/a?b".
  rest = rest.substr(0, rest.find_first_of("?#"));
  return Decoded(rest);
}

std::string UriOfPath(std::string_view path) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string uri(Scheme);
  for (const char ch : path) {
    // A char may be signed; 0xC3 taken as a negative number would give a negative index instead of
    // "%C3".
    const auto byte = static_cast<unsigned char>(ch);
    if (IsUnreserved(byte) || ch == '/') {
      uri.push_back(ch);
    } else {
      uri += {'%', digits[byte >> 4], digits[byte & 15]};
    }
  }
  return uri;
}

}  // namespace varnel::lsp
