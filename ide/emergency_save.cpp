#include "ide/emergency_save.h"

#include "platform/new_file.h"
#include "ui/core/group.h"
#include "ui/editor/edit_window.h"
#include "ui/editor/file_editor.h"

namespace varnel {

namespace {

constexpr int MaxNumber = 999;

std::string CopyName(const std::string& base, int number) {
  return number == 0 ? base + ".SAV" : base + "." + std::to_string(number) + ".SAV";
}

// The first free name of `base` that takes the text, empty when none does.
std::string WriteUnderFreeName(const std::string& base, const std::string& text) {
  for (int number = 0; number <= MaxNumber; ++number) {
    const std::string name = CopyName(base, number);
    if (WriteNewFile(name, text)) return name;
  }
  return {};
}

}  // namespace

std::string WriteEmergencyCopy(const std::string& fileName, const std::string& text) {
  if (fileName.empty()) return WriteUnderFreeName("UNBEKANNT", text);
  const std::string beside = WriteUnderFreeName(fileName, text);
  if (!beside.empty()) return beside;
  // The file's directory takes nothing (gone, full, read-only): the current one may.
  const std::size_t slash = fileName.rfind('/');
  return WriteUnderFreeName(slash == std::string::npos ? fileName : fileName.substr(slash + 1),
                            text);
}

std::vector<std::string> SaveEmergencyCopies(const Group& desktop) {
  std::vector<std::string> written;
  for (View* view : desktop.children()) {
    const auto* window = dynamic_cast<const EditWindow*>(view);
    if (!window) continue;
    const FileEditor* editor = window->editor();
    if (!editor || editor->isClipboard() || !editor->modified()) continue;
    const std::string name = WriteEmergencyCopy(editor->fileName(), editor->text());
    if (!name.empty()) written.push_back(name);
  }
  return written;
}

}  // namespace varnel
