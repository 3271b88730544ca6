// The environment's message boxes that name a file: "%s" in the text stands for the name, and a
// long name makes the box taller instead of being cut, and loses its middle only where the
// screen has too few rows for it.
#pragma once

#include <cstdint>
#include <string>

#include "ui/core/commands.h"

namespace varnel {

// The text with "%s" replaced by the file name (host bytes, shown in code page 437).
std::string NamedText(const char* text, const std::string& fileName);

// A standard box (the framework's titles and buttons by `flags`), taller where the text needs
// more rows than the standard one has.
Command FittingBox(const std::string& text, std::uint16_t flags);

}  // namespace varnel
