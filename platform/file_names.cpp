#include "platform/file_names.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <vector>

namespace varnel {

namespace {

std::string CurrentDirectory() {
  std::vector<char> buffer(4096);
  while (!getcwd(buffer.data(), buffer.size())) {
    if (buffer.size() > (1u << 20)) return "/";
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

std::vector<std::string> Components(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(std::move(part));
    }
    start = end + 1;
  }
  return parts;
}

bool Exists(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

bool EqualIgnoringCase(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return i == a.size() && !b[i];
}

// The entry of the directory that matches the name ignoring case; of several, the first in
// byte order, so the choice does not depend on the directory's order.
std::optional<std::string> MatchInDirectory(const std::string& directory, const std::string& name) {
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(directory.c_str()), closedir);
  if (!dir) return std::nullopt;
  std::optional<std::string> best;
  while (const dirent* entry = readdir(dir.get())) {
    if (!EqualIgnoringCase(name, entry->d_name)) continue;
    if (!best || entry->d_name < *best) best = entry->d_name;
  }
  return best;
}

std::string Join(const std::vector<std::string>& parts) {
  if (parts.empty()) return "/";
  std::string path;
  for (const std::string& part : parts) path += "/" + part;
  return path;
}

std::string ResolveCase(const std::vector<std::string>& parts) {
  std::string path;
  bool onDisk = true;
  for (const std::string& part : parts) {
    const std::string directory = path.empty() ? "/" : path;
    std::string next = path + "/" + part;
    if (onDisk && !Exists(next)) {
      const std::optional<std::string> match = MatchInDirectory(directory, part);
      if (match) {
        next = path + "/" + *match;
      } else {
        onDisk = false;
      }
    }
    path = std::move(next);
  }
  return path.empty() ? "/" : path;
}

}  // namespace

std::string ExpandFileName(const std::string& name) {
  const std::string absolute =
      !name.empty() && name[0] == '/' ? name : CurrentDirectory() + "/" + name;
  const std::vector<std::string> parts = Components(absolute);
  const std::string spelt = Join(parts);
  return Exists(spelt) ? spelt : ResolveCase(parts);
}

std::string ExtensionInCaseOf(const std::string& baseName, const std::string& extension) {
  const bool hasLower = std::any_of(baseName.begin(), baseName.end(),
                                    [](unsigned char c) { return c >= 'a' && c <= 'z'; });
  const bool hasUpper = std::any_of(baseName.begin(), baseName.end(),
                                    [](unsigned char c) { return c >= 'A' && c <= 'Z'; });
  std::string result = extension;
  for (char& c : result) {
    const auto u = static_cast<unsigned char>(c);
    c = static_cast<char>(hasLower && !hasUpper ? std::tolower(u) : std::toupper(u));
  }
  return result;
}

std::string ReplaceExtension(const std::string& name, const std::string& extension) {
  const std::string full = ExpandFileName(name);
  const std::size_t baseStart = full.rfind('/') + 1;
  // The dot that makes a name hidden belongs to the base name.
  const std::size_t dot = full.find('.', baseStart + 1);
  const std::string base =
      full.substr(baseStart, dot == std::string::npos ? std::string::npos : dot - baseStart);
  return ExpandFileName(full.substr(0, baseStart) + base + ExtensionInCaseOf(base, extension));
}

bool FileExists(const std::string& name) {
  struct stat info {};
  return stat(name.c_str(), &info) == 0;
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat first {
  }, second{};
  return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace varnel
