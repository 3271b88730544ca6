// A tool's output file, put in place only when it is written whole.
#pragma once

#include <string>
#include <string_view>

// Writes the text to a temporary file beside the one named and renames it over that one when
// complete, so that the file is either the old one, whole, or the new one. Empty when it was
// written, else the reason; the old file then stays as it was.
std::string ReplaceFileWith(const std::string& name, std::string_view text);
