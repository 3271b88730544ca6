/*
 * Takes paths apart and adjusts them as plain text; only the two functions for the current
 * directory depend on the state of the process.
 */
#include "platform/path_parts.h"

#include <unistd.h>

#include <climits>

#include "platform/file_names.h"

namespace varnel {

PathSplit SplitPath(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {{}, std::string(path)};
  // The two pieces joined give the path again: "/a/b" splits into "/a/" and "b", and "/a/" leaves
  // an empty name.
  return {std::string(path.substr(0, slash + 1)), std::string(path.substr(slash + 1))};
}

NameSplit SplitExtension(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return {std::string(name), {}};
  // A leading dot counts too: ".profile" has an empty base and the extension ".profile".
  return {std::string(name.substr(0, dot)), std::string(name.substr(dot))};
}

bool IsRootDirectory(std::string_view path) {
  return path == "/";
}

std::string WithTrailingSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string CurrentDirectoryPath() {
  return WithTrailingSlash(ExpandFileName("."));
}

bool ChangeCurrentDirectory(const std::string& path) {
  return chdir(path.c_str()) == 0;
}

std::vector<std::string> PathComponents(std::string_view path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start < path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    // Empty stretches between slashes are dropped, so "//a//b/" gives "a" and "b".
    if (end > start) parts.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

bool ValidNameComponent(std::string_view name) {
  return !name.empty() && name.size() <= NAME_MAX && name != "." && name != ".." &&
         name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

bool ValidPathLength(std::string_view path) {
  // PATH_MAX includes the terminating NUL, hence strictly less.
  return path.size() < PATH_MAX;
}

}  // namespace varnel
