#include "platform/pending_backup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_calls.h"

namespace varnel {

namespace {

constexpr int NameTries = 10;
constexpr std::size_t BlockSize = 8192;

// An open descriptor that closes itself.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Copies all of `from` to `to`; false on the first failure.
bool CopyBytes(int from, int to) {
  char block[BlockSize];
  for (off_t offset = 0;;) {
    const ssize_t n = ReadFileAt(from, block, sizeof block, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    if (!WriteAll(to, {block, static_cast<std::size_t>(n)})) return false;
    offset += n;
  }
}

}  // namespace

bool PendingBackup::prepare(const std::string& file, const std::string& backupName, bool copy) {
  abandon();
  backupName_ = backupName;
  struct stat info {};
  if (lstat(backupName.c_str(), &info) == 0) {
    if (S_ISLNK(info.st_mode)) return true;
    if (S_ISDIR(info.st_mode)) return false;  // no file is renamed over it
  } else if (errno != ENOENT) {
    return false;  // a name too long, a directory not searchable: the commit would fail
  }
  if (lstat(file.c_str(), &info) != 0) return errno == ENOENT;
  if (!copy && link(file)) return true;
  return this->copy(file);
}

// A fresh name is taken by creating a temporary file and freeing it again for the link; one
// taken by someone else meanwhile makes another try.
bool PendingBackup::link(const std::string& file) {
  for (int i = 0; i < NameTries; ++i) {
    std::string name = TemporaryPatternBeside(backupName_);
    const int fd = MakeTemporaryFile(name);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(name.c_str());
    if (LinkFile(file.c_str(), name.c_str()) == 0) {
      linked_ = name;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

// The copy gets the file's permission bits and owner: a private file keeps a private backup. In a
// directory that takes no new file, an existing backup of ours is written in place, unless it
// has other names (hard links) whose contents that would change.
bool PendingBackup::copy(const std::string& file) {
  const Descriptor from(OpenFile(file.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info {};
  if (from.get() < 0 || fstat(from.get(), &info) != 0 ||
      !WithinFileSizeLimit(static_cast<std::uint64_t>(info.st_size)))
    return false;
  const mode_t mode = info.st_mode & 07777;
  if (!copy_.open(backupName_))
    return errno == EACCES &&
           copyInPlace(from.get(), static_cast<std::uint64_t>(info.st_size), mode);
  // The file's owner and group, not the old backup's; where they cannot be given the copy is
  // ours alone.
  const bool owned = fchown(copy_.descriptor(), info.st_uid, info.st_gid) == 0;
  if (fchmod(copy_.descriptor(), owned ? mode : mode & 0700) != 0 ||
      !CopyBytes(from.get(), copy_.descriptor()) || !copy_.sync()) {
    copy_.abandon();
    return false;
  }
  return true;
}

bool PendingBackup::copyInPlace(int from, std::uint64_t size, mode_t mode) {
  const Descriptor to(OpenFile(backupName_.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW));
  struct stat info {};
  return to.get() >= 0 && fstat(to.get(), &info) == 0 && S_ISREG(info.st_mode) &&
         info.st_nlink == 1 && RoomForFile(to.get(), size) && fchmod(to.get(), mode) == 0 &&
         CopyBytes(from, to.get()) && ftruncate(to.get(), lseek(to.get(), 0, SEEK_CUR)) == 0 &&
         SyncFile(to.get()) == 0;
}

// The rename is on the disk before the commit returns: a file written in place next relies on
// it.
bool PendingBackup::commit() {
  if (copy_.isOpen()) return copy_.commit() && SyncDirectoryOf(backupName_);
  if (linked_.empty()) return true;
  const bool renamed = RenameFile(linked_.c_str(), backupName_.c_str()) == 0;
  if (!renamed) ::unlink(linked_.c_str());
  linked_.clear();
  return renamed && SyncDirectoryOf(backupName_);
}

void PendingBackup::abandon() {
  copy_.abandon();
  if (linked_.empty()) return;
  ::unlink(linked_.c_str());
  linked_.clear();
}

}  // namespace varnel
