#include "ide/emergency_save.h"

#include <limits.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/new_file.h"
#include "ui/core/group.h"
#include "ui/editor/edit_window.h"
#include "ui/editor/file_editor.h"

namespace varnel {

namespace {

constexpr int MaxNumber = 999;

// The start of a name in at most `room` bytes, not cutting a UTF-8 character in two.
std::string Cut(const std::string& name, std::size_t room) {
  if (name.size() <= room) return name;
  while (room > 0 && (static_cast<unsigned char>(name[room]) & 0xC0) == 0x80) --room;
  return name.substr(0, room);
}

std::string CopyName(const std::string& base, int number) {
  const std::string suffix = number == 0 ? ".SAV" : "." + std::to_string(number) + ".SAV";
  const std::size_t slash = base.rfind('/');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  const std::string component = base.substr(start);
  if (component.size() + suffix.size() <= NAME_MAX) return base + suffix;
  return base.substr(0, start) + Cut(component, NAME_MAX - suffix.size() - 1) + "~" + suffix;
}

// The first free name of `base` that takes the text, empty when the place takes none.
std::string WriteUnderFreeName(const std::string& base, const std::string& text, mode_t mode) {
  for (int number = 0; number <= MaxNumber; ++number) {
    const std::string name = CopyName(base, number);
    if (WriteNewFile(name, text, mode)) return name;
    if (errno != EEXIST) return {};  // full, gone, read-only: no other name does better
  }
  return {};
}

// A copy is never more readable than its file.
mode_t CopyMode(const std::string& fileName) {
  struct stat info {};
  if (fileName.empty() || stat(fileName.c_str(), &info) != 0) return 0666;
  return info.st_mode & 0666;
}

std::string FullName(const std::string& name) {
  if (name.empty() || name.front() == '/') return name;
  std::error_code error;
  const std::filesystem::path here = std::filesystem::current_path(error);
  return error ? name : (here / name).lexically_normal().string();
}

// Where a copy goes when the place beside its file takes none: the current directory, then
// the home directory, then the system's temporary one.
std::vector<std::string> FallbackPlaces() {
  std::vector<std::string> places{"."};
  for (const char* variable : {"HOME", "TMPDIR"})
    if (const char* place = std::getenv(variable); place && *place) places.emplace_back(place);
  places.emplace_back("/tmp");
  return places;
}

}  // namespace

std::string WriteEmergencyCopy(const std::string& fileName, const std::string& text) {
  const mode_t mode = CopyMode(fileName);
  if (!fileName.empty()) {
    const std::string beside = WriteUnderFreeName(fileName, text, mode);
    if (!beside.empty()) return FullName(beside);
  }
  const std::string base =
      fileName.empty() ? "UNBEKANNT" : fileName.substr(fileName.rfind('/') + 1);
  // Away from its file a copy may land where others read (the temporary directory).
  const mode_t ownerOnly = mode & 0600;
  for (const std::string& place : FallbackPlaces()) {
    const std::string name = WriteUnderFreeName(place + "/" + base, text, ownerOnly);
    if (!name.empty()) return FullName(name);
  }
  return {};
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
