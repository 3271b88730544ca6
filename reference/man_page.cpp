#include "reference/man_page.h"

#include "platform/cp437.h"

namespace varnel::reference {

namespace {

// The viewer indents the text by 7 columns; 72 more fit an 80-column terminal.
constexpr int PageWidth = 72;

// A line of text as roff keeps it: backslashes escaped, a leading "." or "'" protected.
std::string RoffLine(const std::string& utf8) {
  std::string out;
  if (!utf8.empty() && (utf8.front() == '.' || utf8.front() == '\'')) out += "\\&";
  for (char c : utf8) {
    if (c == '\\') {
      out += "\\e";
    } else {
      out += c;
    }
  }
  return out + "\n";
}

}  // namespace

std::string ManPage(const HelpDocument& document, const std::string& header,
                    const std::string& footer) {
  std::string out = header;
  const std::vector<HelpTopic>& topics = document.topics();
  // The first topic's text is the description; its list of contents stays out.
  for (std::size_t t = 0; t < topics.size(); ++t) {
    const HelpTopic& topic = topics[t];
    if (t == 0) {
      out += ".SH BESCHREIBUNG\n";
    } else {
      out += (topic.level <= 2 ? ".SH " : ".SS ") + RoffLine(topic.title);
    }
    out += ".nf\n";
    const HelpPage page = document.page(t, PageWidth);
    // Past the title, its rule and the blank after them; the contents' links stay out.
    const std::size_t end =
        t == 0 && !page.links.empty() ? page.links.front().line : page.lines.size();
    for (std::size_t line = 3; line < end; ++line) out += RoffLine(Cp437ToUtf8(page.lines[line]));
    out += ".fi\n";
  }
  return out + footer;
}

}  // namespace varnel::reference
