// The language reference as a manual page (roff): every topic of the Markdown text laid out as
// the help window shows it, under its heading, in lines the viewer keeps as they are.
#pragma once

#include <string>

#include "reference/help_document.h"

namespace varnel::reference {

// header: the page's ".TH" line and NAME section, written first; footer: sections written last.
std::string ManPage(const HelpDocument& document, const std::string& header,
                    const std::string& footer);

}  // namespace varnel::reference
