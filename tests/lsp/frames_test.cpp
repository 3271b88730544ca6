// Reading framed messages: what is taken, what is skipped, and that the reader always ends.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "lsp/frames.h"

namespace varnel::test {
namespace {

using lsp::FrameStatus;

// "M:body" for a message, "bad", "large" or "end" for the others, up to the end.
std::vector<std::string> Read(const std::string& input, std::size_t maxBody = 100) {
  // Turns a whole input into a list of short strings that a table can compare. The limit of 100
  // bytes lets a body of 101 count as too large.
  std::istringstream in(input);
  lsp::FrameReader reader(in, maxBody);
  std::vector<std::string> frames;
  // Only the end of the input leaves the loop. After a bad header or an oversized body the reader
  // is asked again, so it has to move on each time, or this would not finish.
  for (;;) {
    const lsp::Frame frame = reader.next();
    switch (frame.status) {
      case FrameStatus::Message:
        frames.push_back("M:" + frame.body);
        break;
      case FrameStatus::BadHeader:
        frames.push_back("bad");
        break;
      case FrameStatus::TooLarge:
        frames.push_back("large");
        break;
      case FrameStatus::End:
        frames.push_back("end");
        return frames;
    }
  }
}

// The cases with something after the fault show where reading resumes: a bad header is dropped up
// to its blank line, and a body of 101 bytes is skipped whole, so the next header is found. A body
// or header cut short yields no message, just the end.
TEST(Frames, TheReaderTakesWellFramedMessagesAndSkipsTheRest) {
  struct Case {
    const char* name;
    std::string input;
    std::vector<std::string> frames;
  } cases[] = {
      {"two messages",
       "Content-Length: 2\r\n\r\n{}Content-Length: 3\r\n\r\n[1]",
       {"M:{}", "M:[1]", "end"}},
      {"other headers and any case",
       "content-length: 2\r\nContent-Type: application/vscode-jsonrpc; charset=utf-8\r\n\r\n{}",
       {"M:{}", "end"}},
      {"line feeds alone", "Content-Length: 2\n\n{}", {"M:{}", "end"}},
      {"no length", "Content-Type: x\r\n\r\nContent-Length: 1\r\n\r\n1", {"bad", "M:1", "end"}},
      {"a length that is no number", "Content-Length: 1x\r\n\r\n", {"bad", "end"}},
      {"two lengths", "Content-Length: 1\r\nContent-Length: 1\r\n\r\n", {"bad", "end"}},
      {"a header line without a colon", "{\"jsonrpc\":\"2.0\"}\r\n\r\n", {"bad", "end"}},
      {"too long",
       "Content-Length: 101\r\n\r\n" + std::string(101, 'x') + "Content-Length: 1\r\n\r\n2",
       {"large", "M:2", "end"}},
      {"a body cut short", "Content-Length: 10\r\n\r\nabc", {"end"}},
      {"a header cut short", "Content-Len", {"end"}},
      {"a huge length", "Content-Length: 99999999999999999999999\r\n\r\n", {"bad", "end"}},
      {"nothing", "", {"end"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.input), c.frames) << c.name;
}

TEST(Frames, AWrittenFrameIsReadBack) {
  std::ostringstream out;
  lsp::WriteFrame(out, "{\"a\":\"\xC3\xA4\"}");
  // The length counts bytes, not characters: the text has nine characters, but the umlaut takes
  // two bytes, which makes 10.
  EXPECT_EQ(out.str(), "Content-Length: 10\r\n\r\n{\"a\":\"\xC3\xA4\"}");
  EXPECT_EQ(Read(out.str()), (std::vector<std::string>{"M:{\"a\":\"\xC3\xA4\"}", "end"}));
}

}  // namespace
}  // namespace varnel::test
