// Lays a topic of the help out for a width: Markdown's blocks and inline marks into lines of
// code page 437 with the places of their links.
#pragma once

#include <cstddef>

#include "reference/help_document.h"

namespace varnel::reference {

HelpPage LayOut(const HelpDocument& document, std::size_t topic, int width);

}  // namespace varnel::reference
