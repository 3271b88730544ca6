#include "platform/replacing_file.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string_view>
#include <vector>

namespace varnel {

namespace {

constexpr int MaxLinksFollowed = 40;  // as the system's own limit, so a loop of links ends

std::string DirectoryOf(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

// The temporary file's name: hidden, after the target's, cut so that it fits a name's limit.
std::string TemporaryPattern(const std::string& target) {
  constexpr std::string_view suffix = ".XXXXXX";
  const std::size_t room = NAME_MAX - 1 - suffix.size();
  return "." + target.substr(target.rfind('/') + 1).substr(0, room) + std::string(suffix);
}

mode_t CreationMode() {
  const mode_t mask = umask(0);  // the only way to read it; given back at once
  umask(mask);
  return 0666 & ~mask;
}

// The new file takes the target's name at once. Exchanging the two names and removing the old
// file then is as atomic as renaming over it, but spares the wait that some file systems (ext4)
// spend at a rename over a file to put the new file's blocks on the disk first.
bool PutInPlace(const std::string& temporary, const std::string& target) {
  if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) != 0)
    return ::rename(temporary.c_str(), target.c_str()) == 0;  // no target yet, or no exchange
  ::unlink(temporary.c_str());  // the old file under the temporary name
  return true;
}

}  // namespace

std::string FollowLinks(std::string name) {
  for (int i = 0; i < MaxLinksFollowed; ++i) {
    struct stat info {};
    if (lstat(name.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return name;
    std::vector<char> link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
    const ssize_t n = readlink(name.c_str(), link.data(), link.size());
    if (n < 0 || static_cast<std::size_t>(n) >= link.size()) return name;
    const std::string to(link.data(), static_cast<std::size_t>(n));
    name = to.starts_with('/') ? to : DirectoryOf(name) + "/" + to;
  }
  return name;
}

bool ReplacingFile::open(const std::string& target) {
  abandon();
  target_ = FollowLinks(target);
  mode_t mode = 0;
  struct stat info {};
  if (stat(target_.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode)) return false;
    mode = info.st_mode & 07777;
  } else if (errno == ENOENT) {
    mode = CreationMode();
  } else {
    return false;  // a loop of links, a directory that cannot be searched
  }
  std::string pattern = DirectoryOf(target_) + "/" + TemporaryPattern(target_);
  const int fd = mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return false;
  temporary_ = pattern;
  fd_ = fd;
  if (fchmod(fd_, mode) != 0) {
    abandon();
    return false;
  }
  return true;
}

bool ReplacingFile::sync() {
  return fd_ >= 0 && fsync(fd_) == 0;
}

bool ReplacingFile::commit() {
  if (fd_ < 0) return false;
  const bool closed = ::close(fd_) == 0;
  fd_ = -1;
  if (!closed || !PutInPlace(temporary_, target_)) {
    ::unlink(temporary_.c_str());
    temporary_.clear();
    return false;
  }
  temporary_.clear();
  return true;
}

void ReplacingFile::abandon() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  ::unlink(temporary_.c_str());
  temporary_.clear();
}

}  // namespace varnel
