#include "ui/editor/text_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <new>

#include "platform/buffered_file.h"
#include "platform/file_names.h"
#include "platform/replacing_file.h"

namespace varnel {

namespace {

// Writing past the file-size limit would end the program (SIGXFSZ): a file that large is a
// failed write before anything is written.
bool WithinFileSizeLimit(std::uint64_t size) {
  rlimit limit{};
  return getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
         size <= limit.rlim_cur;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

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

// Copies the file open at `from` into the backup's temporary file, with the file's own
// permission bits (a private file keeps a private backup).
bool CopyInto(int from, ReplacingFile& backup) {
  struct stat info {};
  if (fstat(from, &info) != 0 || !WithinFileSizeLimit(static_cast<std::uint64_t>(info.st_size)) ||
      fchmod(backup.descriptor(), info.st_mode & 07777) != 0)
    return false;
  char block[BufferedFile::BufferSize];
  for (;;) {
    const ssize_t n = ::read(from, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return backup.sync();
    if (!WriteAll(backup.descriptor(), {block, static_cast<std::size_t>(n)})) return false;
  }
}

// The backup of what `target` holds now, complete but not yet in place; not open when there
// is nothing to back up or it cannot be made. A backup name that is a symbolic link is left
// alone: writing through it would replace a file nobody asked to save.
void PrepareBackup(const std::string& target, const std::string& backupName,
                   ReplacingFile& backup) {
  struct stat info {};
  if (lstat(backupName.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) return;
  const Descriptor previous(::open(target.c_str(), O_RDONLY | O_CLOEXEC));
  if (previous.get() < 0 || !backup.open(backupName)) return;
  if (!CopyInto(previous.get(), backup)) backup.abandon();
}

// A file that is there and must not be written: one we may not write, or one whose
// permission bits let nobody write it (even where the system would let us).
bool ReadOnly(const std::string& name) {
  struct stat info {};
  if (stat(name.c_str(), &info) != 0) return false;
  return access(name.c_str(), W_OK) != 0 || !(info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH));
}

}  // namespace

LoadResult LoadTextFile(const std::string& name, std::size_t maxSize, std::string& text) {
  text.clear();
  BufferedFile file;
  if (!file.open(name, BufferedFile::Mode::Read)) return LoadResult::ReadError;
  const std::int64_t size = file.size();
  if (size < 0) return LoadResult::ReadError;
  if (static_cast<std::uint64_t>(size) > maxSize) return LoadResult::TooLarge;
  try {
    text.reserve(static_cast<std::size_t>(size));
    for (std::string_view block; !(block = file.peek()).empty(); file.skip(block.size())) {
      if (block.size() > maxSize - text.size()) {  // grew while being read
        text.clear();
        return LoadResult::TooLarge;
      }
      text.append(block);
    }
  } catch (const std::bad_alloc&) {
    text = std::string();
    return LoadResult::TooLarge;
  }
  if (text.size() != static_cast<std::size_t>(size)) {  // cut short, or a read failed
    text.clear();
    return LoadResult::ReadError;
  }
  return LoadResult::Ok;
}

std::string BackupFileName(const std::string& name) {
  return ReplaceExtension(name, ".BAK");
}

SaveResult SaveTextFile(const std::string& name, std::string_view text, bool backup) {
  ReplacingFile file;
  if (!file.open(name) || ReadOnly(file.targetName())) return SaveResult::CreateError;
  if (!WithinFileSizeLimit(text.size()) || !WriteAll(file.descriptor(), text) || !file.sync())
    return SaveResult::WriteError;
  ReplacingFile previous;
  const std::string backupName = BackupFileName(name);
  if (backup && backupName != ExpandFileName(name) && backupName != file.targetName())
    PrepareBackup(file.targetName(), backupName, previous);
  if (!file.commit()) return SaveResult::WriteError;
  if (previous.isOpen()) previous.commit();
  return SaveResult::Ok;
}

}  // namespace varnel
