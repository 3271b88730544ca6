#include "platform/file_names.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <memory>
#include <optional>
#include <vector>

#include "platform/cp437.h"

namespace varnel {

namespace {

// None when the current directory has no name (it was removed, or cannot be read).
std::optional<std::string> CurrentDirectory() {
  std::vector<char> buffer(4096);
  while (!getcwd(buffer.data(), buffer.size())) {
    if (errno != ERANGE) return std::nullopt;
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
  std::string absolute = name;
  if (name.empty() || name[0] != '/') {
    const std::optional<std::string> current = CurrentDirectory();
    if (!current) return name;  // reached from the current directory only, so left as it is
    absolute = *current + "/" + name;
  }
  const std::vector<std::string> parts = Components(absolute);
  const std::string spelt = Join(parts);
  return Exists(spelt) ? spelt : ResolveCase(parts);
}

namespace {

enum class LetterCase { None, Lower, Upper };

// The case of a letter of the Latin, Greek and Cyrillic alphabets; None for other characters.
LetterCase CaseOf(char32_t ch) {
  if (ch >= 'a' && ch <= 'z') return LetterCase::Lower;
  if (ch >= 'A' && ch <= 'Z') return LetterCase::Upper;
  if (ch < 0xC0 || ch == 0xD7 || ch == 0xF7) return LetterCase::None;
  if (ch <= 0xDE) return LetterCase::Upper;
  if (ch <= 0xFF) return LetterCase::Lower;  // from U+00DF (sharp s) on
  if (ch <=
      0x17F) {  // Latin Extended-A: pairs, capital first, shifted by one in 0139-0148 and 0179-017E
    if (ch == 0x138 || ch == 0x149 || ch == 0x17F) return LetterCase::Lower;
    if (ch == 0x178) return LetterCase::Upper;
    const bool odd = ch % 2 == 1;
    const bool shifted = (ch >= 0x139 && ch <= 0x148) || (ch >= 0x179 && ch <= 0x17E);
    return odd == shifted ? LetterCase::Upper : LetterCase::Lower;
  }
  if (ch >= 0x391 && ch <= 0x3A9) return LetterCase::Upper;
  if (ch >= 0x3AC && ch <= 0x3CE) return LetterCase::Lower;
  if (ch >= 0x400 && ch <= 0x42F) return LetterCase::Upper;
  if (ch >= 0x430 && ch <= 0x45F) return LetterCase::Lower;
  return LetterCase::None;
}

// The start of the old extension in the last component: its last ".", unless that is the
// component's first character (the dot of a hidden name); npos when there is none.
std::size_t ExtensionStart(const std::string& name, std::size_t baseStart) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos || dot <= baseStart ? std::string::npos : dot;
}

// The name names a directory: empty, or its last component is empty, "." or "..".
bool NamesDirectory(const std::string& name) {
  const std::string last = name.substr(name.rfind('/') + 1);
  return last.empty() || last == "." || last == "..";
}

}  // namespace

std::string ExtensionInCaseOf(const std::string& baseName, const std::string& extension) {
  bool hasLower = false;
  bool hasUpper = false;
  for (std::size_t pos = 0; pos < baseName.size();) {
    const std::optional<char32_t> ch = DecodeUtf8(baseName, pos);
    const LetterCase letter = ch ? CaseOf(*ch) : LetterCase::None;
    hasLower = hasLower || letter == LetterCase::Lower;
    hasUpper = hasUpper || letter == LetterCase::Upper;
  }
  std::string result = extension;
  for (char& c : result) {
    const auto u = static_cast<unsigned char>(c);
    c = static_cast<char>(hasLower && !hasUpper ? std::tolower(u) : std::toupper(u));
  }
  return result;
}

std::string ReplaceExtension(const std::string& name, const std::string& extension) {
  if (NamesDirectory(name)) {  // an empty base name inside that directory
    const std::string directory = ExpandFileName(name);
    return ExpandFileName((directory == "/" ? "" : directory) + "/" +
                          ExtensionInCaseOf("", extension));
  }
  const std::string full = ExpandFileName(name);
  const std::size_t baseStart = full.rfind('/') + 1;
  const std::size_t dot = ExtensionStart(full, baseStart);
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
