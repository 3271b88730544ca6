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
  void Receive(std::string_view body);
  // A frame the reader had to skip.
  void Skipped(FrameStatus status);
  // "exit" has come.
  bool Ended() const { return state_ == State::Exited; }
  // 0 after "shutdown" and "exit", else 1.
  int ExitStatus() const { return shutDown_ && Ended() ? 0 : 1; }

 private:
  enum class State { Starting, Running, ShuttingDown, Exited };
  using RequestHandler = Json (Server::*)(const Json& params);
  using NotificationHandler = void (Server::*)(const Json& params);

  void Request(const Json& id, const std::string& method, const Json& params);
  void Notification(const std::string& method, const Json& params);
  void Send(const Json& message);
  void Respond(const Json& id, Json result);
  void RespondError(const Json& id, int code, const std::string& message);
  void Publish(const std::map<std::string, Json>& changes);

  Json Initialize(const Json& params);
  Json Shutdown(const Json& params);
  Json Hover(const Json& params);
  Json Definition(const Json& params);
  Json References(const Json& params);
  Json DocumentSymbol(const Json& params);
  Json WorkspaceSymbol(const Json& params);
  Json Completion(const Json& params);
  Json SemanticTokensFull(const Json& params);

  void Initialized(const Json& params);
  void DidOpen(const Json& params);
  void DidChange(const Json& params);
  void DidClose(const Json& params);
  void CancelRequest(const Json& params);
  void Exit(const Json& params);

  std::ostream& out_;
  std::ostream& log_;
  State state_ = State::Starting;
  bool shutDown_ = false;
  PositionEncoding encoding_ = PositionEncoding::Utf16;
  Workspace workspace_;
  Analysis analysis_{workspace_, encoding_};
  const std::map<std::string, RequestHandler, std::less<>> requests_;
  const std::map<std::string, NotificationHandler, std::less<>> notifications_;
};

}  // namespace varnel::lsp
