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

#include "platform/file_calls.h"

namespace varnel {

namespace {

constexpr int MaxLinksFollowed = 40;  // as the system's own limit, so a loop of links ends

std::string DirectoryOf(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

// Gives the new file the owner and group of the old one; false where the system refuses.
bool GiveOwner(int fd, const struct stat& old) {
  struct stat made {};
  if (fstat(fd, &made) != 0) return false;
  if (made.st_uid == old.st_uid && made.st_gid == old.st_gid) return true;
  return fchown(fd, old.st_uid, old.st_gid) == 0;
}

mode_t CreationMode() {
  const mode_t mask = umask(0);  // the only way to read it; given back at once
  umask(mask);
  // A mask of 022 gives 0644.
  return 0666 & ~mask;
}

// The new file takes the target's name at once. Exchanging the two names and removing the old
// file then is as atomic as renaming over it, but spares the wait that some file systems (ext4)
// spend at a rename over a file to put the new file's blocks on the disk first.
// Only a missing target or a file system without the exchange makes a plain rename: any other
// failure is the rename's own.
bool PutInPlace(const std::string& temporary, const std::string& target) {
  if (ExchangeFiles(temporary.c_str(), target.c_str()) != 0) {
    if (errno != ENOENT && errno != EINVAL && errno != ENOSYS) return false;
    return RenameFile(temporary.c_str(), target.c_str()) == 0;
  }
  ::unlink(temporary.c_str());  // the old file under the temporary name
  return true;
}

}  // namespace

std::string TemporaryPatternBeside(const std::string& name) {
  constexpr std::string_view suffix = ".XXXXXX";
  const std::size_t room = NAME_MAX - 1 - suffix.size();
  return DirectoryOf(name) + "/." + name.substr(name.rfind('/') + 1).substr(0, room) +
         std::string(suffix);
}

std::string FollowLinks(std::string name) {
  for (int i = 0; i < MaxLinksFollowed; ++i) {
    struct stat info {};
    if (lstat(name.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return name;
    // The extra byte shows truncation: a link that fills the whole buffer may have been cut. Some
    // file systems report a size of 0 for links, hence the fallback.
    std::vector<char> link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
    const ssize_t n = readlink(name.c_str(), link.data(), link.size());
    if (n < 0 || static_cast<std::size_t>(n) >= link.size()) return name;
    const std::string to(link.data(), static_cast<std::size_t>(n));
    // A relative link counts from the directory that holds it: "/a/b" pointing to "../c" becomes
    // "/a/../c".
    name = to.starts_with('/') ? to : DirectoryOf(name) + "/" + to;
  }
  return name;
}

bool SyncDirectoryOf(const std::string& name) {
  const int fd = OpenFile(DirectoryOf(name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = SyncFile(fd) == 0 || errno == EINVAL;
  ::close(fd);
  return synced;
}

bool ReplacingFile::open(const std::string& target) {
  abandon();
  target_ = FollowLinks(target);
  struct stat info {};
  const bool exists = stat(target_.c_str(), &info) == 0;
  if (exists && !S_ISREG(info.st_mode)) return false;
  if (!exists && errno != ENOENT) return false;  // a loop of links, a directory not searchable
  std::string pattern = TemporaryPatternBeside(target_);
  const int fd = MakeTemporaryFile(pattern);
  if (fd < 0) return false;
  temporary_ = pattern;
  fd_ = fd;
  // The owner first: a change of owner clears the set-user and set-group bits.
  keepsIdentity_ = !exists || (info.st_nlink <= 1 && GiveOwner(fd_, info));
  if (fchmod(fd_, exists ? info.st_mode & 07777 : CreationMode()) != 0) {
    abandon();
    return false;
  }
  return true;
}

bool ReplacingFile::sync() {
  return fd_ >= 0 && SyncFile(fd_) == 0;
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
