// The protocol's rules for what is not a proper request, and the life cycle.
#include <gtest/gtest.h>

#include <string>

#include "tests/lsp/session.h"

namespace varnel::test {
namespace {

// Gives 0 when the answer has no error member, so tables and checks can compare plain numbers.
int ErrorOf(const Json& answer) {
  return answer.contains("error") ? answer["error"]["code"].get<int>() : 0;
}

// A request too early is answered with -32002, but a notification has no id to answer to and is
// dropped in silence. The refused request does not use up the session: initialize still succeeds
// afterwards, and just the second one is an error.
TEST(ProtocolRules, ARequestBeforeInitializeIsRefusedAndANotificationDropped) {
  Session session;
  EXPECT_EQ(ErrorOf(session.request("textDocument/hover")), -32002);
  session.notify("textDocument/didOpen", {{"textDocument", {{"uri", "file:///x.asm"}}}});
  EXPECT_TRUE(session.messages().empty());
  EXPECT_EQ(ErrorOf(session.request("initialize")), 0);
  EXPECT_EQ(ErrorOf(session.request("initialize")), -32600);
}

// The id decides whether a fault is answered: an unknown method with id 8 gets -32601, the same
// method without an id gets nothing. A message with a result and no method is a response, so it is
// ignored although it has an id.
TEST(ProtocolRules, MessagesThatAreNoProperRequestGetTheirErrors) {
  struct Case {
    const char* body;
    int error;  // 0: no answer at all
  } cases[] = {
      {"{\"jsonrpc\":\"2.0\",\"id\":1,", -32700},
      {"\xff\xfe", -32700},
      {"[1,2]", -32600},
      {"{\"jsonrpc\":\"2.0\",\"id\":7}", -32600},
      {"{\"jsonrpc\":\"2.0\",\"id\":{\"a\":1},\"method\":\"shutdown\"}", -32600},
      {"{\"jsonrpc\":\"2.0\",\"id\":8,\"method\":\"textDocument/unknown\"}", -32601},
      {"{\"jsonrpc\":\"2.0\",\"method\":\"textDocument/unknown\"}", 0},
      {"{\"jsonrpc\":\"2.0\",\"method\":\"$/cancelRequest\",\"params\":{\"id\":3}}", 0},
      {"{\"jsonrpc\":\"2.0\",\"id\":9,\"result\":null}", 0},
      {"{\"jsonrpc\":\"2.0\",\"id\":10,\"method\":\"textDocument/hover\",\"params\":{}}", -32602},
      {"{\"jsonrpc\":\"2.0\",\"method\":\"textDocument/didChange\",\"params\":7}", 0},
  };
  for (const Case& c : cases) {
    Session session;
    session.initialize();
    // Drops anything left over from the start, so that what is sent afterwards comes from the
    // case's body alone.
    session.messages();
    // The body goes in as raw text because some cases are not valid JSON and could not be built as
    // a message.
    session.receive(c.body);
    const std::vector<Json> sent = session.messages();
    if (c.error == 0) {
      EXPECT_TRUE(sent.empty()) << c.body;
      continue;
    }
    // The answer is taken from the list of messages, as a body that cannot be parsed offers no id
    // to match. Exactly one must be there before it is indexed.
    ASSERT_EQ(sent.size(), 1u) << c.body;
    EXPECT_EQ(ErrorOf(sent[0]), c.error) << c.body;
  }
}

// The text holds FOO, which in a file would bring a diagnostic, so the silence shows that the
// document is not checked. Hover and definition answer null, while the two list requests answer an
// empty array.
TEST(ProtocolRules, AUriThatIsNoFileGetsAnEmptyAnswer) {
  Session session;
  session.initialize();
  const Json at = {{"textDocument", {{"uri", "untitled:Untitled-1"}}},
                   {"position", {{"line", 0}, {"character", 0}}}};
  session.notify("textDocument/didOpen",
                 {{"textDocument", {{"uri", "untitled:Untitled-1"}, {"text", " FOO\r\n"}}}});
  EXPECT_TRUE(session.messages().empty());
  EXPECT_EQ(session.request("textDocument/hover", at)["result"], nullptr);
  EXPECT_EQ(session.request("textDocument/definition", at)["result"], nullptr);
  EXPECT_EQ(session.request("textDocument/completion", at)["result"], Json::array());
  EXPECT_EQ(session.request("textDocument/documentSymbol", at)["result"], Json::array());
}

// After shutdown the server still answers, but refuses further requests with -32600, and it ends
// at exit. The exit status tells the two ways apart: 0 after a shutdown, 1 without one.
TEST(ProtocolRules, ShutdownThenExitEndsWellAndExitAloneDoesNot) {
  Session orderly;
  orderly.initialize();
  EXPECT_EQ(orderly.request("shutdown")["result"], nullptr);
  EXPECT_EQ(ErrorOf(orderly.request("textDocument/hover")), -32600);
  EXPECT_FALSE(orderly.server().ended());
  orderly.notify("exit");
  EXPECT_TRUE(orderly.server().ended());
  EXPECT_EQ(orderly.server().exitStatus(), 0);

  Session abrupt;
  abrupt.initialize();
  abrupt.notify("exit");
  EXPECT_TRUE(abrupt.server().ended());
  EXPECT_EQ(abrupt.server().exitStatus(), 1);
}

// Calls initialize directly because the session's helper discards the answer and always names an
// encoding. UTF-8 is chosen even though the client lists it second.
TEST(ProtocolRules, TheEncodingIsUtf8OnlyWhenTheClientOffersIt) {
  Session plain;
  EXPECT_EQ(plain.request("initialize")["result"]["capabilities"]["positionEncoding"], "utf-16");
  Session offering;
  const Json answer = offering.request(
      "initialize",
      {{"capabilities", {{"general", {{"positionEncodings", {"utf-16", "utf-8"}}}}}}});
  EXPECT_EQ(answer["result"]["capabilities"]["positionEncoding"], "utf-8");
}

}  // namespace
}  // namespace varnel::test
