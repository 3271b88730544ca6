// A fresh directory for a test that is also the process's current directory while it lives:
// files and subdirectories are made in it by relative name; everything goes at the end and the
// old current directory comes back.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

namespace varnel::test {

class ScratchDirectory {
 public:
  ScratchDirectory() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "varnel-dlg-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    path_ = std::filesystem::canonical(pattern).string();
    std::filesystem::current_path(path_);
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    // Directories made unreadable by a test must be opened again to be removed.
    for (auto it = std::filesystem::recursive_directory_iterator(
             path_, std::filesystem::directory_options::skip_permission_denied, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
      if (it->is_directory(ignored)) chmod(it->path().c_str(), 0755);
    chmod(path_.c_str(), 0755);
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  // Full, without a trailing "/".
  const std::string& path() const { return path_; }
  // Full, with a trailing "/": as the dialogs keep directories.
  std::string slashed() const { return path_ + "/"; }
  std::string at(const std::string& name) const { return path_ + "/" + name; }

  std::string file(const std::string& name, const std::string& content = {}) const {
    std::filesystem::create_directories(std::filesystem::path(at(name)).parent_path());
    std::ofstream(at(name), std::ios::binary) << content;
    return at(name);
  }
  std::string directory(const std::string& name) const {
    std::filesystem::create_directories(at(name));
    return at(name);
  }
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
  std::filesystem::path previous_;
  std::string path_;
};

}  // namespace varnel::test
