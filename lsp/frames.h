// Messages framed as the protocol frames them: header lines ("Content-Length: N"), an empty
// line, then N bytes of JSON.
#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

namespace varnel::lsp {

enum class FrameStatus {
  Message,    // Body holds the message
  BadHeader,  // a header block without a valid length: skipped up to its empty line
  TooLarge,   // a message longer than the reader takes: skipped
  End,        // the input ended (also in the middle of a message)
};

struct Frame {
  FrameStatus status = FrameStatus::End;
  std::string body;
};

class FrameReader {
 public:
  static constexpr std::size_t MaxHeaderLine = 1024;
  static constexpr std::size_t MaxHeaderLines = 32;

  FrameReader(std::istream& in, std::size_t maxBody) : in_(in), maxBody_(maxBody) {}
  // The next frame; every call but the one giving End consumes input.
  Frame next();

 private:
  // One header line without its line end; false at the end of the input.
  bool readHeaderLine(std::string& line);

  std::istream& in_;
  std::size_t maxBody_;
};

// Writes one message with its header and flushes.
void WriteFrame(std::ostream& out, std::string_view body);

}  // namespace varnel::lsp
