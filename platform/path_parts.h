// Pieces of host paths as the file dialogs need them: directory and last component, the
// trailing "/" of a directory, the current directory, a valid last component.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varnel {

struct PathSplit {
  std::string directory;  // up to and including the last "/" (empty when there is none)
  std::string name;       // what follows it
};
PathSplit SplitPath(std::string_view path);

// Base name and extension of a last component: the extension starts at its last ".".
struct NameSplit {
  std::string base;
  std::string extension;  // with its "." (empty when there is none)
};
NameSplit SplitExtension(std::string_view name);

bool IsRootDirectory(std::string_view path);
// "/a/b" -> "/a/b/"; a path that ends in "/" stays.
std::string WithTrailingSlash(std::string path);
// "/a/b/" -> "/a/b"; the root keeps its "/".
std::string WithoutTrailingSlash(std::string path);
// The process's current directory, full, with a trailing "/".
std::string CurrentDirectoryPath();

// Makes `path` the process's current directory; false when it cannot.
bool ChangeCurrentDirectory(const std::string& path);
// The components of a full path ("/a/b" -> "a", "b").
std::vector<std::string> PathComponents(std::string_view path);

// A last component a file can have: 1 to 255 bytes, not "." or "..", no "/" or NUL.
bool ValidNameComponent(std::string_view name);
// A whole path the host accepts (shorter than PATH_MAX).
bool ValidPathLength(std::string_view path);

}  // namespace varnel
