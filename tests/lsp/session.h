// A language server in process: requests and notifications in, the messages it sends out.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "lsp/frames.h"
#include "lsp/server.h"

namespace varnel::test {

using lsp::Json;

class Session {
 public:
  // The answer to the request (its result or error member, with the id checked), after the
  // messages sent before it have been kept for messages().
  Json request(const std::string& method, Json params = Json::object()) {
    const int id = nextId_++;
    send({{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}});
    for (auto it = sent_.begin(); it != sent_.end(); ++it) {
      if (it->contains("id") && (*it)["id"] == id) {
        Json answer = std::move(*it);
        sent_.erase(it);
        return answer;
      }
    }
    return nullptr;
  }
  void notify(const std::string& method, Json params = Json::object()) {
    send({{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}});
  }
  // A message body as it stands, framed by the test's own reader.
  void receive(const std::string& body) {
    server_.receive(body);
    collect();
  }
  void initialize(const std::string& encoding = "utf-16") {
    request("initialize",
            {{"capabilities", {{"general", {{"positionEncodings", Json::array({encoding})}}}}}});
    notify("initialized");
  }
  void open(const std::string& path, const std::string& text) {
    notify("textDocument/didOpen",
           {{"textDocument",
             {{"uri", "file://" + path}, {"languageId", "asm"}, {"version", 1}, {"text", text}}}});
  }
  // The messages sent and not yet taken, taken.
  std::vector<Json> messages() { return std::exchange(sent_, {}); }
  // The diagnostics last published for the file, from the messages not yet taken; null when
  // none were.
  Json diagnostics(const std::string& path) {
    Json found = nullptr;
    for (const Json& message : sent_) {
      if (message.value("method", "") == "textDocument/publishDiagnostics" &&
          message["params"]["uri"] == "file://" + path) {
        found = message["params"]["diagnostics"];
      }
    }
    return found;
  }
  lsp::Server& server() { return server_; }
  std::string log() const { return log_.str(); }

 private:
  void send(const Json& message) {
    server_.receive(message.dump());
    collect();
  }
  void collect() {
    std::istringstream in(out_.str());
    out_.str("");
    lsp::FrameReader reader(in, 1 << 24);
    for (lsp::Frame frame = reader.next(); frame.status == lsp::FrameStatus::Message;
         frame = reader.next()) {
      sent_.push_back(Json::parse(frame.body));
    }
  }

  std::ostringstream out_, log_;
  lsp::Server server_{out_, log_};
  std::vector<Json> sent_;
  int nextId_ = 1;
};

}  // namespace varnel::test
