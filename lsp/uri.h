// File URIs and the host paths they name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varnel::lsp {

// The path of a "file:" URI (percent escapes decoded; host empty or "localhost"); nothing for
// any other URI, a relative one, or one whose path holds a NUL byte.
std::optional<std::string> PathOfUri(std::string_view uri);

// The "file:" URI of an absolute path, every byte but the unreserved ones and "/" escaped.
std::string UriOfPath(std::string_view path);

}  // namespace varnel::lsp
