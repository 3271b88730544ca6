/*
 * Reads a Markdown text once, line by line, and collects its assembler examples. Named blocks wait
 * in a map until the next main block takes them; the statements and the listing that follow go
 * into that newest example until a heading or another named block ends its reach. A statement in
 * the wrong form, or files that no main block takes, end the reading with an exception.
 */
#include "tests/docs/manual_examples.h"

#include <algorithm>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace varnel::test {

namespace {

// Blanks and line ends separate the bytes alike: "0D 0A" gives two. A group that does not begin
// with a hexadecimal number makes std::stoi throw.
std::string BytesOfHex(const std::string& hex) {
  std::istringstream in(hex);
  std::string bytes;
  for (std::string pair; in >> pair;)
    bytes.push_back(static_cast<char>(std::stoi(pair, nullptr, 16)));
  return bytes;
}

// A statement "Label: `text`" after a main block, into its example. A line that begins like one
// but is written otherwise would leave its example unchecked: it stops the reading.
void TakeStatement(const std::string& line, ManualExample& example) {
  // Wider than the pattern below: it ignores case and allows blanks before the colon, so near
  // misses are caught. Prose without the colon, such as "Words are", is not.
  static const std::regex lead("^(Wörter|Words|Objektdatei|Object file|Fehler|Error) *:",
                               std::regex::icase);
  static const std::regex statement(
      "^(Wörter|Words|Objektdatei|Object file|Fehler|Error): `(.*)`$");
  if (!std::regex_search(line, lead)) return;
  std::smatch m;
  if (!std::regex_match(line, m, statement)) {
    throw std::runtime_error(example.where + ": a statement not written as Label: `text`: " + line);
  }
  const std::string label = m[1], text = m[2];
  if (label == "Wörter" || label == "Words") example.words = text;
  if (label == "Objektdatei" || label == "Object file") example.objectWords = text;
  if (label == "Fehler" || label == "Error") example.error = text;
}

}  // namespace

std::vector<ManualExample> ExamplesOf(const std::string& documentName, const std::string& text) {
  std::vector<ManualExample> examples;
  std::map<std::string, std::string> pendingFiles;
  bool afterMain = false;  // statements and a listing belong to the last main block
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // A "#" line inside a block does not get here, because the inner loop below consumes the
    // block's body.
    if (line.starts_with("#")) afterMain = false;
    if (!line.starts_with("```") || line == "```") {
      // afterMain is set only after a push_back, so back() has an element.
      if (afterMain) TakeStatement(line, examples.back());
      continue;
    }
    std::istringstream info(line.substr(3));
    std::string kind, name;
    info >> kind >> name;
    std::string body;
    std::string inner;
    while (std::getline(in, inner) && inner != "```") body += inner + "\n";
    const int opened = number;
    number += static_cast<int>(std::count(body.begin(), body.end(), '\n')) + 1;
    if (kind == "varnel" && name.empty()) {
      ManualExample example;
      example.where = documentName + ":" + std::to_string(opened);
      example.source = body;
      example.files = std::move(pendingFiles);
      examples.push_back(std::move(example));
      // A moved-from map may still hold entries; clearing it keeps them out of the next example.
      pendingFiles.clear();
      afterMain = true;
    } else if (kind == "varnel") {
      pendingFiles[name] = body;
      afterMain = false;
    } else if (kind == "hex") {
      pendingFiles[name] = BytesOfHex(body);
      afterMain = false;
    } else if ((kind == "listdatei" || kind == "listing") && afterMain) {
      examples.back().listing = body;
    }
  }
  if (!pendingFiles.empty()) {
    throw std::runtime_error(documentName + ": files given for no example after them");
  }
  return examples;
}

}  // namespace varnel::test
