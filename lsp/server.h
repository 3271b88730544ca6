// The server: the protocol's life cycle and its error rules, and one handler per method.
#pragma once

#include <map>
#include <ostream>
#include <string>
#include <string_view>

#include "lsp/analysis.h"
#include "lsp/frames.h"
#include "lsp/protocol.h"
#include "lsp/workspace.h"

namespace varnel::lsp {

class Server {
 public:
  Server(std::ostream& out, std::ostream& log);

  // One message's body, as the frame reader gave it.
  void receive(std::string_view body);
  // A frame the reader had to skip.
  void skipped(FrameStatus status);
  // "exit" has come.
  bool ended() const { return state_ == State::Exited; }
  // 0 after "shutdown" and "exit", else 1.
  int exitStatus() const { return shutDown_ && ended() ? 0 : 1; }

 private:
  enum class State { Starting, Running, ShuttingDown, Exited };
  using RequestHandler = Json (Server::*)(const Json& params);
  using NotificationHandler = void (Server::*)(const Json& params);

  void request(const Json& id, const std::string& method, const Json& params);
  void notification(const std::string& method, const Json& params);
  void send(const Json& message);
  void respond(const Json& id, Json result);
  void respondError(const Json& id, int code, const std::string& message);
  void publish(const std::map<std::string, Json>& changes);
  // Takes the client's text of a document into the workspace, or aside while too large.
  void hold(const std::string& path, SourceText text);

  Json initialize(const Json& params);
  Json shutdown(const Json& params);
  Json hover(const Json& params);
  Json definition(const Json& params);
  Json references(const Json& params);
  Json documentSymbol(const Json& params);
  Json workspaceSymbol(const Json& params);
  Json completion(const Json& params);
  Json semanticTokensFull(const Json& params);

  void initialized(const Json& params);
  void didOpen(const Json& params);
  void didChange(const Json& params);
  void didClose(const Json& params);
  void cancelRequest(const Json& params);
  void exit(const Json& params);

  std::ostream& out_;
  std::ostream& log_;
  State state_ = State::Starting;
  bool shutDown_ = false;
  PositionEncoding encoding_ = PositionEncoding::Utf16;
  Workspace workspace_;
  std::map<std::string, SourceText> tooLarge_;  // documents held but not checked
  Analysis analysis_{workspace_, encoding_};
  const std::map<std::string, RequestHandler, std::less<>> requests_;
  const std::map<std::string, NotificationHandler, std::less<>> notifications_;
};

}  // namespace varnel::lsp
