#include "lsp/server.h"

#include <new>
#include <optional>

#include "lsp/features.h"
#include "lsp/hover.h"
#include "lsp/uri.h"

namespace varnel::lsp {
namespace {

// The path of the params' text document, when it is a file.
std::optional<std::string> DocumentPath(const Json& params) {
  return PathOfUri(params.at("textDocument").at("uri").get<std::string>());
}

bool IsValidId(const Json& id) {
  return id.is_number_integer() || id.is_string();
}

PositionEncoding Negotiated(const Json& params) {
  const Json* offered = nullptr;
  if (params.contains("capabilities") && params["capabilities"].contains("general")) {
    const Json& general = params["capabilities"]["general"];
    if (general.contains("positionEncodings")) offered = &general["positionEncodings"];
  }
  if (offered && offered->is_array()) {
    for (const Json& encoding : *offered) {
      if (encoding == "utf-8") return PositionEncoding::Utf8;
    }
  }
  return PositionEncoding::Utf16;
}

}  // namespace

Server::Server(std::ostream& out, std::ostream& log)
    : out_(out),
      log_(log),
      requests_{
          {"initialize", &Server::Initialize},
          {"shutdown", &Server::Shutdown},
          {"textDocument/hover", &Server::Hover},
          {"textDocument/definition", &Server::Definition},
          {"textDocument/references", &Server::References},
          {"textDocument/documentSymbol", &Server::DocumentSymbol},
          {"workspace/symbol", &Server::WorkspaceSymbol},
          {"textDocument/completion", &Server::Completion},
          {"textDocument/semanticTokens/full", &Server::SemanticTokensFull},
      },
      notifications_{
          {"initialized", &Server::Initialized},
          {"textDocument/didOpen", &Server::DidOpen},
          {"textDocument/didChange", &Server::DidChange},
          {"textDocument/didClose", &Server::DidClose},
          {"$/cancelRequest", &Server::CancelRequest},
          {"exit", &Server::Exit},
      } {}

void Server::Receive(std::string_view body) {
  const Json message = Json::parse(body, nullptr, false);
  if (message.is_discarded()) return RespondError(nullptr, ErrorCode::ParseError, "no JSON");
  if (!message.is_object()) {
    return RespondError(nullptr, ErrorCode::InvalidRequest, "not an object");
  }
  const bool hasId = message.contains("id");
  if (!message.contains("method")) {
    // A response to a request of ours: the server sends none, so it is dropped.
    if (hasId && (message.contains("result") || message.contains("error"))) return;
    return RespondError(hasId && IsValidId(message["id"]) ? message["id"] : Json(nullptr),
                        ErrorCode::InvalidRequest, "no method");
  }
  if (!message["method"].is_string() || (hasId && !IsValidId(message["id"]))) {
    return RespondError(hasId && IsValidId(message["id"]) ? message["id"] : Json(nullptr),
                        ErrorCode::InvalidRequest, "bad method or id");
  }
  const std::string method = message["method"];
  const Json params = message.contains("params") && !message["params"].is_null() ? message["params"]
                                                                                 : Json::object();
  if (hasId) {
    Request(message["id"], method, params);
  } else {
    Notification(method, params);
  }
}

void Server::Skipped(FrameStatus status) {
  log_ << "varnel-lsp: "
       << (status == FrameStatus::TooLarge ? "message too large, skipped"
                                           : "header without a valid Content-Length, skipped")
       << '\n';
}

void Server::Request(const Json& id, const std::string& method, const Json& params) {
  if (state_ == State::Starting && method != "initialize") {
    return RespondError(id, ErrorCode::ServerNotInitialized, "initialize first");
  }
  if (state_ != State::Starting && method == "initialize") {
    return RespondError(id, ErrorCode::InvalidRequest, "initialized already");
  }
  if (state_ == State::ShuttingDown) {
    return RespondError(id, ErrorCode::InvalidRequest, "shut down");
  }
  const auto handler = requests_.find(method);
  if (handler == requests_.end()) {
    return RespondError(id, ErrorCode::MethodNotFound, "unknown method " + method);
  }
  try {
    Respond(id, (this->*handler->second)(params));
  } catch (const ProtocolError& error) {
    RespondError(id, error.code, error.what());
  } catch (const Json::exception& error) {
    RespondError(id, ErrorCode::InvalidParams, error.what());
  } catch (const std::bad_alloc&) {
    RespondError(id, ErrorCode::RequestFailed, "out of memory");
  }
}

void Server::Notification(const std::string& method, const Json& params) {
  if (method != "exit" && state_ != State::Running) return;
  const auto handler = notifications_.find(method);
  if (handler == notifications_.end()) return;
  try {
    (this->*handler->second)(params);
  } catch (const std::exception& error) {
    log_ << "varnel-lsp: " << method << ": " << error.what() << '\n';
  }
}

void Server::Send(const Json& message) {
  WriteFrame(out_, message.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void Server::Respond(const Json& id, Json result) {
  Send({{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}});
}

void Server::RespondError(const Json& id, int code, const std::string& message) {
  Send({{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}});
}

void Server::Publish(const std::map<std::string, Json>& changes) {
  for (const auto& [path, diagnostics] : changes) {
    Send({{"jsonrpc", "2.0"},
          {"method", "textDocument/publishDiagnostics"},
          {"params", {{"uri", UriOfPath(path)}, {"diagnostics", diagnostics}}}});
  }
}

Json Server::Initialize(const Json& params) {
  encoding_ = Negotiated(params);
  state_ = State::Running;
  return {{"capabilities",
           {{"positionEncoding", encoding_ == PositionEncoding::Utf8 ? "utf-8" : "utf-16"},
            {"textDocumentSync", {{"openClose", true}, {"change", 2}}},
            {"hoverProvider", true},
            {"definitionProvider", true},
            {"referencesProvider", true},
            {"documentSymbolProvider", true},
            {"workspaceSymbolProvider", true},
            {"completionProvider", {{"triggerCharacters", {"."}}}},
            {"semanticTokensProvider", {{"legend", SemanticTokensLegend()}, {"full", true}}}}},
          {"serverInfo", {{"name", "varnel-lsp"}, {"version", VARNEL_LSP_VERSION}}}};
}

Json Server::Shutdown(const Json&) {
  state_ = State::ShuttingDown;
  shutDown_ = true;
  return nullptr;
}

Json Server::Hover(const Json& params) {
  const std::optional<std::string> path = DocumentPath(params);
  const SourceText* text = path ? workspace_.Text(*path) : nullptr;
  MainRun* run = path ? analysis_.RunOf(*path) : nullptr;
  if (!text || !run) return nullptr;
  const std::size_t offset = text->OffsetOf(params.at("position").get<Position>(), encoding_);
  const std::optional<HoverText> hover = HoverAt(analysis_, *run, workspace_, *path, offset);
  if (!hover) return nullptr;
  return {{"contents", {{"kind", "plaintext"}, {"value", hover->text}}},
          {"range", text->RangeOf(hover->start, hover->end, encoding_)}};
}

Json Server::Definition(const Json& params) {
  const std::optional<std::string> path = DocumentPath(params);
  const SourceText* text = path ? workspace_.Text(*path) : nullptr;
  if (!text) return nullptr;
  return DefinitionAt({analysis_, workspace_, encoding_}, *path,
                      text->OffsetOf(params.at("position").get<Position>(), encoding_));
}

Json Server::References(const Json& params) {
  const std::optional<std::string> path = DocumentPath(params);
  const SourceText* text = path ? workspace_.Text(*path) : nullptr;
  if (!text) return Json::array();
  const bool withDefinition =
      params.contains("context") && params["context"].value("includeDeclaration", false);
  return ReferencesAt({analysis_, workspace_, encoding_}, *path,
                      text->OffsetOf(params.at("position").get<Position>(), encoding_),
                      withDefinition);
}

Json Server::DocumentSymbol(const Json& params) {
  const std::optional<std::string> path = DocumentPath(params);
  if (!path) return Json::array();
  return DocumentSymbols({analysis_, workspace_, encoding_}, *path);
}

Json Server::WorkspaceSymbol(const Json& params) {
  return WorkspaceSymbols({analysis_, workspace_, encoding_}, params.value("query", ""));
}

Json Server::Completion(const Json& params) {
  const std::optional<std::string> path = DocumentPath(params);
  const SourceText* text = path ? workspace_.Text(*path) : nullptr;
  if (!text) return Json::array();
  return CompletionAt({analysis_, workspace_, encoding_}, *path,
                      text->OffsetOf(params.at("position").get<Position>(), encoding_));
}

Json Server::SemanticTokensFull(const Json& params) {
  const std::optional<std::string> path = DocumentPath(params);
  if (!path) return {{"data", Json::array()}};
  return SemanticTokens({analysis_, workspace_, encoding_}, *path);
}

void Server::Initialized(const Json&) {}

void Server::DidOpen(const Json& params) {
  const std::optional<std::string> path = DocumentPath(params);
  const std::string& text = params.at("textDocument").at("text").get_ref<const std::string&>();
  if (!path) return;
  if (text.size() > Workspace::MaxDocumentBytes) {
    log_ << "varnel-lsp: " << *path << ": too large, not checked\n";
    return;
  }
  workspace_.Open(*path, SourceText::FromUtf8(text));
  Publish(analysis_.Refresh(*path));
}

void Server::DidChange(const Json& params) {
  const std::optional<std::string> path = DocumentPath(params);
  SourceText* text = path ? workspace_.Document(*path) : nullptr;
  if (!text) return;
  for (const Json& change : params.at("contentChanges")) {
    const std::string& replacement = change.at("text").get_ref<const std::string&>();
    if (change.contains("range")) {
      text->Replace(change["range"].get<Range>(), replacement, encoding_);
    } else {
      *text = SourceText::FromUtf8(replacement);
    }
  }
  if (text->Utf8().size() > Workspace::MaxDocumentBytes) {
    log_ << "varnel-lsp: " << *path << ": too large, not checked\n";
    workspace_.Close(*path);
  }
  Publish(analysis_.Refresh(*path));
}

void Server::DidClose(const Json& params) {
  const std::optional<std::string> path = DocumentPath(params);
  if (!path) return;
  workspace_.Close(*path);
  Publish(analysis_.Refresh(*path));
}

// Every request is answered before the next message is read: nothing is left to cancel.
void Server::CancelRequest(const Json&) {}

void Server::Exit(const Json&) {
  state_ = State::Exited;
}

}  // namespace varnel::lsp
