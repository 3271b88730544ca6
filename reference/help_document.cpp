/*
 * Cuts Markdown texts into topics at their headings and finds a topic by its anchor or by a name
 * from the short descriptions. A topic's index in the list stands for it elsewhere: find returns
 * it, and page takes it to lay the topic out. TheHelp holds the one document built from the
 * embedded texts; HelpTopicOfName goes from a name to its short entry, then to the anchor given
 * there.
 */
#include "reference/help_document.h"

#include "reference/embedded_texts.h"
#include "reference/help_layout.h"
#include "reference/short_descriptions.h"

namespace varnel::reference {

namespace {

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    // A newline at the very end of the text adds no empty last line.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return lines;
}

// The level of a heading line ("## X" is 2), 0 for any other line.
int HeadingLevel(std::string_view line) {
  // Without a blank after the hashes it is no heading: "##X" and a bare "##" both give 0.
  std::size_t hashes = line.find_first_not_of('#');
  if (hashes == 0 || hashes == std::string_view::npos || line[hashes] != ' ') return 0;
  return static_cast<int>(hashes);
}

bool IsAnchorCharacter(unsigned char c) {
  return c >= 0x80 || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || c == '-' || c == '_';
}

}  // namespace

std::string Anchor(std::string_view heading) {
  std::string anchor;
  for (std::size_t i = 0; i < heading.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(heading[i]);
    if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
    // The capital umlauts (UTF-8 C3 84, C3 96, C3 9C) become small ones.
    if (c == 0xC3 && i + 1 < heading.size()) {
      unsigned char next = static_cast<unsigned char>(heading[i + 1]);
      // The small letter lies 0x20 higher: C3 84 becomes C3 A4.
      if (next == 0x84 || next == 0x96 || next == 0x9C)
        next = static_cast<unsigned char>(next + 0x20);
      anchor += static_cast<char>(c);
      anchor += static_cast<char>(next);
      ++i;
    } else if (c == ' ') {
      anchor += '-';
    } else if (IsAnchorCharacter(c)) {
      anchor += static_cast<char>(c);
    }
  }
  return anchor;
}

HelpDocument::HelpDocument(const std::vector<std::string_view>& documents) {
  bool inFence = false;
  for (std::string_view document : documents) {
    for (std::string_view line : Lines(document)) {
      // A "#" line inside a fence is code, not a heading. The fence lines themselves stay in the
      // topic's source, where the layout needs them.
      if (line.starts_with("```")) inFence = !inFence;
      const int level = inFence ? 0 : HeadingLevel(line);
      if (level > 0) {
        std::string title(line.substr(static_cast<std::size_t>(level) + 1));
        topics_.push_back({title, Anchor(title), level, {}});
      } else if (!topics_.empty()) {
        // Lines before the first heading belong to no topic and are dropped.
        topics_.back().source.emplace_back(line);
      }
    }
  }
}

std::optional<std::size_t> HelpDocument::find(std::string_view anchor) const {
  // Where headings share an anchor, the first one is found.
  for (std::size_t i = 0; i < topics_.size(); ++i) {
    if (topics_[i].anchor == anchor) return i;
  }
  return std::nullopt;
}

HelpPage HelpDocument::page(std::size_t topic, int width) const {
  return LayOut(*this, topic, width);
}

const HelpDocument& TheHelp() {
  static const HelpDocument help({LanguageReferenceText(), EnvironmentGuideText()});
  return help;
}

std::optional<std::size_t> HelpTopicOfName(std::string_view name) {
  const ShortEntry* entry = FindShortEntry(name);
  if (!entry) return std::nullopt;
  // Also nothing when no heading has the anchor that the entry names.
  return TheHelp().find(entry->topic);
}

}  // namespace varnel::reference
