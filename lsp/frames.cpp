/*
 * Reads and writes messages with a length header on byte streams. The reader gathers header lines
 * up to an empty one, then reads exactly the announced number of bytes. A faulty header line is
 * only remembered, so that the rest of its block is still consumed. Between calls, the stream
 * position is the only state that changes.
 */
#include "lsp/frames.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace varnel::lsp {
namespace {

constexpr std::string_view LengthField = "content-length:";

char Lower(char ch) {
  return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

// The field must already be lower case, as only the line is folded. The size test keeps std::equal
// from reading past a short line.
bool StartsWithField(std::string_view line, std::string_view field) {
  return line.size() >= field.size() && std::equal(field.begin(), field.end(), line.begin(),
                                                   [](char a, char b) { return a == Lower(b); });
}

// The length a "Content-Length" line gives: digits after optional blanks, nothing else.
std::optional<std::size_t> LengthOf(std::string_view line) {
  std::string_view value = line.substr(LengthField.size());
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
  std::size_t length = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
  // The number must fill the whole value: 12x stops at the x, a sign isn't parsed, and a number
  // too large for size_t reports an error.
  if (value.empty() || error != std::errc() || end != value.data() + value.size()) {
    return std::nullopt;
  }
  return length;
}

}  // namespace

bool FrameReader::readHeaderLine(std::string& line) {
  line.clear();
  for (;;) {
    const int ch = in_.get();
    if (ch == std::char_traits<char>::eof()) return false;
    if (ch == '\n') break;
    // Characters beyond the limit are dropped but still consumed, so the next call starts on a new
    // line.
    if (line.size() < MaxHeaderLine) line.push_back(static_cast<char>(ch));
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

Frame FrameReader::next() {
  std::optional<std::size_t> length;
  bool valid = true;
  std::size_t lines = 0;
  std::string line;
  for (;;) {
    if (!readHeaderLine(line)) return {};
    if (line.empty()) {
      if (lines == 0) continue;  // blank lines between messages
      break;
    }
    if (++lines > MaxHeaderLines || line.find(':') == std::string::npos) valid = false;
    if (StartsWithField(line, LengthField)) {
      const std::optional<std::size_t> given = LengthOf(line);
      // A second length spoils the block even if it repeats the first.
      if (!given || length) valid = false;
      length = given;
    }
  }
  if (!valid || !length) return {FrameStatus::BadHeader, {}};
  // Tested before any memory is taken for the body.
  if (*length > maxBody_) {
    in_.ignore(static_cast<std::streamsize>(*length));
    return {in_.gcount() == static_cast<std::streamsize>(*length) ? FrameStatus::TooLarge
                                                                  : FrameStatus::End,
            {}};
  }
  Frame frame{FrameStatus::Message, std::string(*length, '\0')};
  in_.read(frame.body.data(), static_cast<std::streamsize>(*length));
  if (in_.gcount() != static_cast<std::streamsize>(*length)) return {};
  return frame;
}

void WriteFrame(std::ostream& out, std::string_view body) {
  out << "Content-Length: " << body.size() << "\r\n\r\n";
  out.write(body.data(), static_cast<std::streamsize>(body.size()));
  out.flush();
}

}  // namespace varnel::lsp
