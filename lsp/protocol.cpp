/*
 * Converts positions and ranges to and from JSON objects, ranges by way of the position hooks.
 */
#include "lsp/protocol.h"

namespace varnel::lsp {

// NOLINTBEGIN(readability-identifier-naming)

void to_json(Json& json, const Position& position) {
  json = Json{{"line", position.line}, {"character", position.character}};
}

// `at` throws on a missing key, which the server's request path answers as InvalidParams.
void from_json(const Json& json, Position& position) {
  json.at("line").get_to(position.line);
  json.at("character").get_to(position.character);
}

void to_json(Json& json, const Range& range) {
  json = Json{{"start", range.start}, {"end", range.end}};
}

void from_json(const Json& json, Range& range) {
  json.at("start").get_to(range.start);
  json.at("end").get_to(range.end);
}

// NOLINTEND(readability-identifier-naming)

}  // namespace varnel::lsp
