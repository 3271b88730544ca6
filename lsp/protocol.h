// The protocol's shared pieces: error codes, the error a handler raises, positions and ranges.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace varnel::lsp {

using Json = nlohmann::json;

// JSON-RPC's and the protocol's error codes.
namespace ErrorCode {
constexpr int ParseError = -32700;
constexpr int InvalidRequest = -32600;
constexpr int MethodNotFound = -32601;
constexpr int InvalidParams = -32602;
constexpr int InternalError = -32603;
constexpr int ServerNotInitialized = -32002;
constexpr int RequestFailed = -32803;
}  // namespace ErrorCode

// Raised by a handler: the request is answered with this error.
struct ProtocolError : std::runtime_error {
  ProtocolError(int code, const std::string& message) : std::runtime_error(message), code(code) {}
  int code;
};

// How the client counts characters in a line.
enum class PositionEncoding { Utf16, Utf8 };

struct Position {
  std::uint32_t line = 0;
  std::uint32_t character = 0;
  bool operator==(const Position&) const = default;
};

struct Range {
  Position start, end;
  bool operator==(const Range&) const = default;
};

// The JSON library's conversion hooks, named as it looks for them.
// NOLINTBEGIN(readability-identifier-naming)
void to_json(Json& json, const Position& position);
void from_json(const Json& json, Position& position);
void to_json(Json& json, const Range& range);
void from_json(const Json& json, Range& range);
// NOLINTEND(readability-identifier-naming)

}  // namespace varnel::lsp
