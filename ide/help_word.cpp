/*
 * Finds the help topic for the word at the text cursor. HelpRequestAtCursor takes the cursor's
 * line from the editor's buffer, WordAt cuts out the word, and the reference looks it up. Without
 * an editor window or a matching topic the default request leads to the contents.
 */
#include "ide/help_word.h"

#include <optional>
#include <utility>

#include "reference/help_document.h"
#include "ui/core/desktop.h"
#include "ui/editor/edit_window.h"
#include "ui/editor/file_editor.h"

namespace varnel {

namespace {

// Letters, digits, "_" and "." as in the sources' names, with the umlauts of code page 437
// (ü ä ö Ä Ö Ü), which names hold too.
bool IsWordCharacter(char c) {
  // char may be signed; the cast keeps codes above 127 comparable with the numbers below.
  const auto code = static_cast<unsigned char>(c);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '.' || code == 129 || code == 132 || code == 148 || code == 142 || code == 153 ||
         code == 154;
}

}  // namespace

std::string WordAt(std::string_view line, std::size_t column) {
  std::size_t start = std::min(column, line.size());
  // A cursor just behind a word still means that word: in "MOV A,B", column 3 is the blank and
  // steps back to "V", giving "MOV". A column past the line's end has been brought back to it.
  if ((start == line.size() || !IsWordCharacter(line[start])) && start > 0 &&
      IsWordCharacter(line[start - 1])) {
    --start;
  }
  if (start >= line.size() || !IsWordCharacter(line[start])) return {};
  while (start > 0 && IsWordCharacter(line[start - 1])) --start;
  std::size_t end = start;
  while (end < line.size() && IsWordCharacter(line[end])) ++end;
  std::string word(line.substr(start, end - start));
  for (char& c : word) {
    // Only a to z change; umlauts keep their codes.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return word;
}

HelpRequest HelpRequestAtCursor(const Desktop& desktop) {
  const auto* window = dynamic_cast<const EditWindow*>(desktop.current());
  if (!window) return {};
  const TextModel& model = window->editor()->model();
  const TextBuffer& buffer = model.buffer();
  const std::size_t line = buffer.lineOf(model.cursor());
  const std::size_t start = buffer.lineStart(line);
  const std::string text = buffer.text(start, buffer.lineEnd(line));
  std::string word = WordAt(text, model.cursor() - start);
  const std::optional<std::size_t> topic = reference::HelpTopicOfName(word);
  if (!topic) return {};
  return {*topic, std::move(word)};
}

}  // namespace varnel
