/*
 * Turns one message body at a time into a handler call and writes the answer. `receive` checks the
 * message's shape and splits by id: with one it goes to `request`, which answers with a result or
 * an error, without one to `notification`, which sends no response. `state_` gates both, so
 * `initialize` has to come first. didOpen and didChange store the client's text through `hold`,
 * then refresh the analysis and publish its diagnostics. Handlers that take a position turn it
 * into a byte offset in that text before they look anything up.
 */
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
  // A missing key throws here: a request is then answered with InvalidParams, a notification is
  // logged.
  return PathOfUri(params.at("textDocument").at("uri").get<std::string>());
}

// Null and fractional ids fail; the error then goes out with a null id.
bool IsValidId(const Json& id) {
  return id.is_number_integer() || id.is_string();
}

// UTF-8 wins wherever it stands in the client's list: ["utf-16", "utf-8"] gives Utf8. Without a
// list, or without that entry, it is UTF-16, the protocol's default.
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

// Method names map to member functions. A new request needs its entry here and, where the protocol
// has one, its capability in `initialize`, or clients won't send it.
Server::Server(std::ostream& out, std::ostream& log)
    : out_(out),
      log_(log),
      requests_{
          {"initialize", &Server::initialize},
          {"shutdown", &Server::shutdown},
          {"textDocument/hover", &Server::hover},
          {"textDocument/definition", &Server::definition},
          {"textDocument/references", &Server::references},
          {"textDocument/documentSymbol", &Server::documentSymbol},
          {"workspace/symbol", &Server::workspaceSymbol},
          {"textDocument/completion", &Server::completion},
          {"textDocument/semanticTokens/full", &Server::semanticTokensFull},
      },
      notifications_{
          {"initialized", &Server::initialized},
          {"textDocument/didOpen", &Server::didOpen},
          {"textDocument/didChange", &Server::didChange},
          {"textDocument/didClose", &Server::didClose},
          {"$/cancelRequest", &Server::cancelRequest},
          {"exit", &Server::exit},
      } {}

void Server::receive(std::string_view body) {
  // With exceptions turned off, broken JSON comes back as a discarded value.
  const Json message = Json::parse(body, nullptr, false);
  if (message.is_discarded()) return respondError(nullptr, ErrorCode::ParseError, "no JSON");
  if (!message.is_object()) {
    return respondError(nullptr, ErrorCode::InvalidRequest, "not an object");
  }
  const bool hasId = message.contains("id");
  if (!message.contains("method")) {
    // A response to a request of ours: the server sends none, so it is dropped.
    if (hasId && (message.contains("result") || message.contains("error"))) return;
    return respondError(hasId && IsValidId(message["id"]) ? message["id"] : Json(nullptr),
                        ErrorCode::InvalidRequest, "no method");
  }
  if (!message["method"].is_string() || (hasId && !IsValidId(message["id"]))) {
    return respondError(hasId && IsValidId(message["id"]) ? message["id"] : Json(nullptr),
                        ErrorCode::InvalidRequest, "bad method or id");
  }
  const std::string method = message["method"];
  // Absent and null params both become an empty object, so handlers can call `contains` and `at`
  // without a null check.
  const Json params = message.contains("params") && !message["params"].is_null() ? message["params"]
                                                                                 : Json::object();
  if (hasId) {
    request(message["id"], method, params);
  } else {
    notification(method, params);
  }
}

void Server::skipped(FrameStatus status) {
  log_ << "varnel-lsp: "
       << (status == FrameStatus::TooLarge ? "message too large, skipped"
                                           : "header without a valid Content-Length, skipped")
       << '\n';
}

void Server::request(const Json& id, const std::string& method, const Json& params) {
  if (state_ == State::Starting && method != "initialize") {
    return respondError(id, ErrorCode::ServerNotInitialized, "initialize first");
  }
  // Tested before the shutdown check, so a second "initialize" gets "initialized already" even
  // after "shutdown".
  if (state_ != State::Starting && method == "initialize") {
    return respondError(id, ErrorCode::InvalidRequest, "initialized already");
  }
  if (state_ == State::ShuttingDown) {
    return respondError(id, ErrorCode::InvalidRequest, "shut down");
  }
  const auto handler = requests_.find(method);
  if (handler == requests_.end()) {
    return respondError(id, ErrorCode::MethodNotFound, "unknown method " + method);
  }
  try {
    // The handler finishes before anything is sent, so when it throws, the client gets the error
    // in place of a result, not after one.
    respond(id, (this->*handler->second)(params));
  } catch (const ProtocolError& error) {
    respondError(id, error.code, error.what());
  } catch (const Json::exception& error) {
    respondError(id, ErrorCode::InvalidParams, error.what());
  } catch (const std::bad_alloc&) {
    respondError(id, ErrorCode::RequestFailed, "out of memory");
  }
}

void Server::notification(const std::string& method, const Json& params) {
  // "exit" passes in every state: sent before "initialize", it still ends the server, with status
  // 1. Other notifications outside Running are dropped silently.
  if (method != "exit" && state_ != State::Running) return;
  const auto handler = notifications_.find(method);
  if (handler == notifications_.end()) return;
  try {
    (this->*handler->second)(params);
  } catch (const std::exception& error) {
    // A notification has no response to carry an error, so the log is the one place it shows.
    log_ << "varnel-lsp: " << method << ": " << error.what() << '\n';
  }
}

void Server::send(const Json& message) {
  // Bytes that are not valid UTF-8, say from a path, become replacement characters; the default
  // handling would throw in the middle of answering.
  WriteFrame(out_, message.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void Server::respond(const Json& id, Json result) {
  // A null result is still sent as `result`, since a response must hold either that or `error`.
  send({{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}});
}

void Server::respondError(const Json& id, int code, const std::string& message) {
  send({{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}});
}

// Sends one notification per file. The client replaces its whole list for that file, so an empty
// array clears old diagnostics.
void Server::publish(const std::map<std::string, Json>& changes) {
  for (const auto& [path, diagnostics] : changes) {
    send({{"jsonrpc", "2.0"},
          {"method", "textDocument/publishDiagnostics"},
          {"params", {{"uri", UriOfPath(path)}, {"diagnostics", diagnostics}}}});
  }
}

Json Server::initialize(const Json& params) {
  encoding_ = Negotiated(params);
  // Requests are accepted from here on, without waiting for "initialized".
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
          {"serverInfo", {{"name", "varnel-lsp"}, {"version", VARNEL_VERSION}}}};
}

Json Server::shutdown(const Json&) {
  state_ = State::ShuttingDown;
  // Kept apart from `state_`, which "exit" overwrites: exitStatus() needs to know later that
  // "shutdown" came first.
  shutDown_ = true;
  return nullptr;
}

Json Server::hover(const Json& params) {
  const std::optional<std::string> path = DocumentPath(params);
  const SourceText* text = path ? workspace_.text(*path) : nullptr;
  MainRun* run = path ? analysis_.runOf(*path) : nullptr;
  // A URI that is no file, a document without text and a file outside a run are all answered with
  // null, not with an error.
  if (!text || !run) return nullptr;
  const std::size_t offset = text->offsetOf(params.at("position").get<Position>(), encoding_);
  const std::optional<HoverText> hover = HoverAt(analysis_, *run, workspace_, *path, offset);
  if (!hover) return nullptr;
  return {{"contents", {{"kind", "plaintext"}, {"value", hover->text}}},
          {"range", text->rangeOf(hover->start, hover->end, encoding_)}};
}

Json Server::definition(const Json& params) {
  const std::optional<std::string> path = DocumentPath(params);
  const SourceText* text = path ? workspace_.text(*path) : nullptr;
  if (!text) return nullptr;
  return DefinitionAt({analysis_, workspace_, encoding_}, *path,
                      text->offsetOf(params.at("position").get<Position>(), encoding_));
}

Json Server::references(const Json& params) {
  const std::optional<std::string> path = DocumentPath(params);
  const SourceText* text = path ? workspace_.text(*path) : nullptr;
  if (!text) return Json::array();
  // Without a context the definition is left out of the list.
  const bool withDefinition =
      params.contains("context") && params["context"].value("includeDeclaration", false);
  return ReferencesAt({analysis_, workspace_, encoding_}, *path,
                      text->offsetOf(params.at("position").get<Position>(), encoding_),
                      withDefinition);
}

Json Server::documentSymbol(const Json& params) {
  const std::optional<std::string> path = DocumentPath(params);
  if (!path) return Json::array();
  return DocumentSymbols({analysis_, workspace_, encoding_}, *path);
}

Json Server::workspaceSymbol(const Json& params) {
  // A missing query counts as an empty one.
  return WorkspaceSymbols({analysis_, workspace_, encoding_}, params.value("query", ""));
}

Json Server::completion(const Json& params) {
  const std::optional<std::string> path = DocumentPath(params);
  const SourceText* text = path ? workspace_.text(*path) : nullptr;
  if (!text) return Json::array();
  return CompletionAt({analysis_, workspace_, encoding_}, *path,
                      text->offsetOf(params.at("position").get<Position>(), encoding_));
}

Json Server::semanticTokensFull(const Json& params) {
  const std::optional<std::string> path = DocumentPath(params);
  if (!path) return {{"data", Json::array()}};
  return SemanticTokens({analysis_, workspace_, encoding_}, *path);
}

void Server::initialized(const Json&) {}

void Server::didOpen(const Json& params) {
  const std::optional<std::string> path = DocumentPath(params);
  const std::string& text = params.at("textDocument").at("text").get_ref<const std::string&>();
  if (!path) return;
  // The text has to be in place before the refresh, which works on what the workspace holds.
  hold(*path, SourceText::fromUtf8(text));
  publish(analysis_.refresh(*path));
}

void Server::didChange(const Json& params) {
  const std::optional<std::string> path = DocumentPath(params);
  if (!path) return;
  // The document is either in the workspace or set aside as too large; edits apply in both places.
  // A path found in neither was not opened, and its change is ignored.
  SourceText* text = workspace_.document(*path);
  if (const auto aside = tooLarge_.find(*path); !text && aside != tooLarge_.end()) {
    text = &aside->second;
  }
  if (!text) return;
  // Each change applies to the result of the one before it. With "LD", inserting "X" at 0:0 gives
  // "XLD", and a following range 0:1 to 0:2 then means the "L".
  for (const Json& change : params.at("contentChanges")) {
    const std::string& replacement = change.at("text").get_ref<const std::string&>();
    if (change.contains("range")) {
      text->replace(change["range"].get<Range>(), replacement, encoding_);
    } else {
      *text = SourceText::fromUtf8(replacement);
    }
  }
  // Moved out first, because `hold` closes the document and erases the entry set aside, one of
  // which `text` points into.
  SourceText changed = std::move(*text);
  hold(*path, std::move(changed));
  publish(analysis_.refresh(*path));
}

// A text too large to check is kept aside, so that the edits that make it smaller again apply.
void Server::hold(const std::string& path, SourceText text) {
  // Clearing both places first keeps a path in at most one of them, also when the text crosses the
  // limit in either direction. A text of exactly MaxDocumentBytes is still checked.
  workspace_.close(path);
  tooLarge_.erase(path);
  if (text.utf8().size() > Workspace::MaxDocumentBytes) {
    log_ << "varnel-lsp: " << path << ": too large, not checked\n";
    tooLarge_.insert_or_assign(path, std::move(text));
  } else {
    workspace_.open(path, std::move(text));
  }
}

void Server::didClose(const Json& params) {
  const std::optional<std::string> path = DocumentPath(params);
  if (!path) return;
  workspace_.close(*path);
  tooLarge_.erase(*path);
  // Refreshed after the held text is gone, so the published diagnostics no longer rest on it.
  publish(analysis_.refresh(*path));
}

// Every request is answered before the next message is read: nothing is left to cancel.
void Server::cancelRequest(const Json&) {}

void Server::exit(const Json&) {
  state_ = State::Exited;
}

}  // namespace varnel::lsp
