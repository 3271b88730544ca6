// The examples of a document of docs/: each main block "```varnel" with the files it needs
// ("```varnel NAME" for a source, "```hex NAME" for bytes) and what the text states after it:
// "Wörter:" / "Words:" (the words the listing shows), "Objektdatei:" / "Object file:" (the words
// of the object file), "Fehler:" / "Error:" (the message the run ends with), each as one
// `...` span, and a block "```listdatei" / "```listing" (the finished listing).
#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace varnel::test {

struct ManualExample {
  std::string where;                         // DOCUMENT:LINE of the main block
  std::string source;                        // the main file, UTF-8, lines ending in "\n"
  std::map<std::string, std::string> files;  // further files: sources (UTF-8) or bytes
  std::optional<std::string> words;          // hexadecimal words, blank-separated
  std::optional<std::string> objectWords;    // hexadecimal words, blank-separated
  std::optional<std::string> error;          // the message and its detail, UTF-8
  std::optional<std::string> listing;        // the finished listing, UTF-8
};

// Shown by its place when a test fails.
inline void PrintTo(const ManualExample& example, std::ostream* os) {
  *os << example.where;
}

std::vector<ManualExample> ExamplesOf(const std::string& documentName, const std::string& text);

}  // namespace varnel::test
