// A whole program worked out by hand, read from its folder in tests/asm/golden/: the source
// files, the listings expected unfinished and finished, the object file as hex words and the
// outcome. A case is added by adding a folder; tests/asm/golden/README.md describes the files.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/file_contents.h"

namespace varnel::test {

struct GoldenCase {
  std::string name;                          // the folder's
  std::map<std::string, std::string> files;  // PROG.ASM and what it includes
  std::optional<std::string> unfinished;     // the listing as the lines were read
  std::string finished;                      // after the fixups and with the symbol table
  std::optional<std::string> object;         // none: the run stops at an error and writes none
  int error = 0;                             // after the run
  std::string errorFile;                     // the file the run ended in
  std::optional<std::int64_t> errorStart, errorEnd;  // the error range in it
};

// Shown by name when a test fails.
inline void PrintTo(const GoldenCase& c, std::ostream* os) {
  *os << c.name;
}

inline const std::filesystem::path GoldenRoot = VARNEL_SOURCE_DIR "/tests/asm/golden";

// A broken case stops the test executable: no case may silently drop out.
[[noreturn]] inline void GoldenCaseBroken(const std::filesystem::path& where,
                                          const std::string& what) {
  throw std::runtime_error("golden case " + where.string() + ": " + what);
}

inline std::string GoldenFile(const std::filesystem::path& file) {
  if (!std::filesystem::is_regular_file(file)) GoldenCaseBroken(file, "missing");
  return ReadFile(file);
}

// Words of four hex digits, high byte first in the object file.
inline std::string GoldenObject(const std::filesystem::path& file) {
  std::istringstream words(GoldenFile(file));
  std::string bytes;
  for (std::string word; words >> word;) {
    if (word.size() != 4 || !std::all_of(word.begin(), word.end(), ::isxdigit))
      GoldenCaseBroken(file, "\"" + word + "\" is not a word of four hex digits");
    const auto value = std::stoul(word, nullptr, 16);
    bytes.push_back(static_cast<char>(value >> 8));
    bytes.push_back(static_cast<char>(value & 0xFF));
  }
  return bytes;
}

// Lines "error N", "file NAME" and, for a run that stops at an error, "start N" and "end N".
inline void ReadGoldenOutcome(const std::filesystem::path& file, GoldenCase& c) {
  std::istringstream lines(GoldenFile(file));
  std::map<std::string, std::string> fields;
  for (std::string key, value; lines >> key >> value;) fields[key] = value;
  const auto take = [&](const std::string& key) -> std::optional<std::string> {
    const auto it = fields.find(key);
    if (it == fields.end()) return std::nullopt;
    std::string value = it->second;
    fields.erase(it);
    return value;
  };
  const auto error = take("error"), errorFile = take("file");
  if (!error || !errorFile) GoldenCaseBroken(file, "needs \"error\" and \"file\"");
  c.error = std::stoi(*error);
  c.errorFile = *errorFile;
  if (const auto start = take("start")) c.errorStart = std::stoll(*start);
  if (const auto end = take("end")) c.errorEnd = std::stoll(*end);
  if (!fields.empty()) GoldenCaseBroken(file, "unknown field \"" + fields.begin()->first + "\"");
}

inline GoldenCase ReadGoldenCase(const std::filesystem::path& folder) {
  GoldenCase c;
  c.name = folder.filename().string();
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name == "unfinished.lst") {
      c.unfinished = GoldenFile(entry.path());
    } else if (name == "finished.lst") {
      c.finished = GoldenFile(entry.path());
    } else if (name == "object.hex") {
      c.object = GoldenObject(entry.path());
    } else if (name == "outcome") {
      ReadGoldenOutcome(entry.path(), c);
    } else {
      c.files[name] = GoldenFile(entry.path());
    }
  }
  if (!c.files.contains("PROG.ASM")) GoldenCaseBroken(folder, "PROG.ASM missing");
  if (!std::filesystem::exists(folder / "finished.lst"))
    GoldenCaseBroken(folder, "finished.lst missing");
  if (!std::filesystem::exists(folder / "outcome")) GoldenCaseBroken(folder, "outcome missing");
  if (c.object && !c.unfinished) GoldenCaseBroken(folder, "object.hex needs unfinished.lst");
  if (!c.object && (!c.errorStart || !c.errorEnd))
    GoldenCaseBroken(folder, "a run without object.hex needs \"start\" and \"end\"");
  return c;
}

// Every case, in the order of the folder names.
inline const std::vector<GoldenCase>& GoldenCases() {
  static const std::vector<GoldenCase> cases = [] {
    std::vector<std::filesystem::path> folders;
    for (const auto& entry : std::filesystem::directory_iterator(GoldenRoot))
      if (entry.is_directory()) folders.push_back(entry.path());
    if (folders.empty()) GoldenCaseBroken(GoldenRoot, "no cases");
    std::sort(folders.begin(), folders.end());
    std::vector<GoldenCase> read;
    for (const auto& folder : folders) read.push_back(ReadGoldenCase(folder));
    return read;
  }();
  return cases;
}

// The cases with an object file, or those of runs that stop at an error.
inline std::vector<GoldenCase> GoldenCasesWithObject(bool withObject) {
  std::vector<GoldenCase> chosen;
  for (const GoldenCase& c : GoldenCases())
    if (c.object.has_value() == withObject) chosen.push_back(c);
  return chosen;
}

}  // namespace varnel::test
