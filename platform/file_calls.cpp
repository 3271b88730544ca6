/*
 * Wraps Linux file calls, most of which first ask FailsNow whether an armed failure is due and
 * otherwise go straight to the system. The counters live in one global array indexed by step, so
 * different wrappers of the same step count down together. On top of these, the helpers at the end
 * check for room and repeat partial writes until the data is out.
 */
#include "platform/file_calls.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace varnel {

namespace {

struct Fault {
  int callsLeft = 0;  // 0: not armed
  int error = 0;
};

// One slot for each FileStep value, indexed by its number; a new step needs a larger array.
std::array<Fault, 6> faults;

// True when this call of `step` is the one to fail; errno then holds the error.
bool FailsNow(FileStep step) {
  Fault& fault = faults[static_cast<std::size_t>(step)];
  // Armed with 3, the counter goes to 2, then 1, and the third call brings it to 0 and fails. At 0
  // the fault is spent, and later calls pass.
  if (fault.callsLeft == 0 || --fault.callsLeft > 0) return false;
  errno = fault.error;
  return true;
}

}  // namespace

void FailFileStep(FileStep step, int nth, int error) {
  faults[static_cast<std::size_t>(step)] = {nth, error};
}

void ClearFileFaults() {
  faults = {};
}

int OpenFile(const char* name, int flags, mode_t mode) {
  if (FailsNow(FileStep::Open)) return -1;
  return ::open(name, flags, mode);
}

int MakeTemporaryFile(std::string& pattern) {
  if (FailsNow(FileStep::Open)) return -1;
  return ::mkostemp(pattern.data(), O_CLOEXEC);
}

ssize_t ReadFileAt(int fd, void* buffer, std::size_t size, off_t offset) {
  // An armed error of 0 leaves errno at 0, which is turned into the 0 that pread returns at the
  // end of a file.
  if (FailsNow(FileStep::Read)) return errno == 0 ? 0 : -1;
  return ::pread(fd, buffer, size, offset);
}

ssize_t WriteFile(int fd, const void* data, std::size_t size) {
  if (FailsNow(FileStep::Write)) return -1;
  return ::write(fd, data, size);
}

ssize_t WriteFileAt(int fd, const void* data, std::size_t size, off_t offset) {
  if (FailsNow(FileStep::Write)) return -1;
  return ::pwrite(fd, data, size, offset);
}

int ReserveFileSpace(int fd, std::uint64_t size) {
  // Counts as a write: when RoomForFile reserves space before WriteAll, the first WriteFile is the
  // second write step.
  if (FailsNow(FileStep::Write)) return -1;
  return ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size));
}

int SyncFile(int fd) {
  if (FailsNow(FileStep::Sync)) return -1;
  return ::fsync(fd);
}

char* MapFile(int fd, off_t offset, std::size_t size) {
  void* mapping = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, offset);
  // mmap reports failure as MAP_FAILED, which is not a null pointer, so it is translated for
  // callers.
  return mapping == MAP_FAILED ? nullptr : static_cast<char*>(mapping);
}

void UnmapFile(char* mapping, std::size_t size) {
  ::munmap(mapping, size);
}

bool MakeWritable(char* at, std::size_t size) {
  if (FailsNow(FileStep::Write)) return false;
  return ::madvise(at, size, MADV_POPULATE_WRITE) == 0;
}

void LetPagesGo(char* at, std::size_t size) {
  ::madvise(at, size, MADV_DONTNEED);
}

bool OverwritesInPlace(int fd) {
  struct statfs info {};
  // An unknown file system gets the cautious answer, the same as one not in the list.
  if (::fstatfs(fd, &info) != 0) return false;
  switch (static_cast<unsigned long>(info.f_type)) {
    case EXT4_SUPER_MAGIC:  // ext2 and ext3 as well
    case XFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
      return true;
    default:
      return false;
  }
}

int RenameFile(const char* from, const char* to) {
  if (FailsNow(FileStep::Rename)) return -1;
  return ::rename(from, to);
}

int ExchangeFiles(const char* one, const char* other) {
  if (FailsNow(FileStep::Rename)) return -1;
  // Both names must exist, and they swap in one atomic step; relative names start from the current
  // directory.
  return ::renameat2(AT_FDCWD, one, AT_FDCWD, other, RENAME_EXCHANGE);
}

int LinkFile(const char* existing, const char* name) {
  if (FailsNow(FileStep::Link)) return -1;
  // Unlike a rename, this fails when the new name already exists rather than replacing it.
  return ::link(existing, name);
}

bool WithinFileSizeLimit(std::uint64_t size) {
  rlimit limit{};
  // A limit that cannot be read counts as no limit.
  return getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
         size <= limit.rlim_cur;
}

bool RoomForFile(int fd, std::uint64_t size) {
  // Size 0 skips the reservation because fallocate rejects a zero length. errno is consulted only
  // after a failed reservation, when it still holds that call's error.
  return WithinFileSizeLimit(size) &&
         (size == 0 || ReserveFileSpace(fd, size) == 0 || errno == EOPNOTSUPP || errno == ENOSYS);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = WriteFile(fd, bytes.data(), bytes.size());
    // An interrupted call wrote nothing, so the same bytes are tried again.
    if (n < 0 && errno == EINTR) continue;
    // A result of 0 counts as failure; otherwise the loop could spin without progress.
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool WriteAllAt(int fd, std::string_view bytes, std::int64_t offset) {
  while (!bytes.empty()) {
    const ssize_t n = WriteFileAt(fd, bytes.data(), bytes.size(), offset);
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
    // pwrite leaves the descriptor's position alone, so the offset must advance with the data:
    // after 4 of 10 bytes at 100, the other 6 go to 104.
    offset += n;
  }
  return true;
}

}  // namespace varnel
