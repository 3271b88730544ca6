// A fresh directory for one test under the system's temporary directory, removed with all it
// holds at the end, and the current directory switched for a while: the only places tests make
// temporary directories or change the current one.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "tests/support/file_contents.h"

namespace varnel::test {

class ScratchDirectory {
 public:
  // Throws when the directory cannot be made: a test must not run in a directory it did not get.
  ScratchDirectory() : path_(make()) {}
  ~ScratchDirectory() {
    std::error_code ignored;
    // Directories made unreadable by a test must be opened again to be removed.
    chmod(path_.c_str(), 0755);
    for (auto it = std::filesystem::recursive_directory_iterator(
             path_, std::filesystem::directory_options::skip_permission_denied, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
      if (it->is_directory(ignored) && !it->is_symlink(ignored)) chmod(it->path().c_str(), 0755);
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  // Full and canonical, without a trailing "/".
  const std::string& path() const { return path_; }
  // Full, with a trailing "/": as the dialogs keep directories.
  std::string slashed() const { return path_ + "/"; }
  std::string at(const std::string& name) const { return path_ + "/" + name; }

  // Writes a file (and the directories it lies in) and returns its full name.
  std::string file(const std::string& name, const std::string& content = {}) const {
    std::filesystem::create_directories(std::filesystem::path(at(name)).parent_path());
    WriteFile(at(name), content);
    return at(name);
  }
  std::string directory(const std::string& name) const {
    std::filesystem::create_directories(at(name));
    return at(name);
  }
  // Empty when the file cannot be read.
  std::string read(const std::string& name) const { return ReadFile(at(name)); }
  bool exists(const std::string& name) const { return std::filesystem::exists(at(name)); }
  // Sets the modification time, given in local time.
  void touch(const std::string& name, int year, int month, int day, int hour, int minute) const {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_isdst = -1;
    const std::time_t t = std::mktime(&local);
    const struct timespec times[2] = {{t, 0}, {t, 0}};
    utimensat(AT_FDCWD, at(name).c_str(), times, 0);
  }

 private:
  static std::string make() {
    std::string pattern = (std::filesystem::temp_directory_path() / "varnel-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
      throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    return std::filesystem::canonical(pattern).string();  // throws when it is gone again
  }

  std::string path_;
};

// Makes a directory the current one while it lives; the old one comes back at the end.
class CurrentDirectory {
 public:
  explicit CurrentDirectory(const std::filesystem::path& path)
      : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(path);
  }
  ~CurrentDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
  }
  CurrentDirectory(const CurrentDirectory&) = delete;
  CurrentDirectory& operator=(const CurrentDirectory&) = delete;

 private:
  std::filesystem::path previous_;
};

}  // namespace varnel::test
