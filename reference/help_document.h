// The manual as the help window shows it: one topic per heading of the Markdown text, each laid
// out as lines of code page 437 for a given width, with its links to other topics.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnel::reference {

// The anchor a heading gets: lower case, blanks as "-", everything but letters, digits, "-"
// and "_" left out (as the usual Markdown viewers make them).
std::string Anchor(std::string_view heading);

struct HelpLink {
  int line = 0;
  int column = 0;
  int length = 0;
  std::size_t topic = 0;  // the topic it leads to
};

struct HelpPage {
  std::vector<std::string> lines;  // code page 437
  std::vector<HelpLink> links;     // in reading order
};

struct HelpTopic {
  std::string title;  // UTF-8, as the heading stands
  std::string anchor;
  int level = 1;                    // 1 for "#", 2 for "##", ...
  std::vector<std::string> source;  // the Markdown lines under the heading
};

class HelpDocument {
 public:
  // The topics of the documents in order; topic 0 (the first heading) is the contents, which
  // also lists every topic.
  explicit HelpDocument(const std::vector<std::string_view>& documents);

  const std::vector<HelpTopic>& topics() const { return topics_; }
  std::optional<std::size_t> find(std::string_view anchor) const;
  // The topic laid out for `width` columns (at least 20): the title, its text with paragraphs
  // and list items wrapped, tables in aligned columns, code as it stands, and links to its
  // subtopics at the end.
  HelpPage page(std::size_t topic, int width) const;

 private:
  std::vector<HelpTopic> topics_;
};

// The environment's help: the language reference followed by the environment's guide.
const HelpDocument& TheHelp();

// The topic of the help that describes an operation, condition, flag selector or directive
// (given in upper case); nothing for any other word.
std::optional<std::size_t> HelpTopicOfName(std::string_view name);

}  // namespace varnel::reference
