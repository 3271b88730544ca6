// The system's file calls as the file services make them, each through one seam where a test
// can make a chosen call fail: the third write, the first rename... Nothing is armed in the
// programs, and then each call costs one comparison more than the system's own.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace varnel {

enum class FileStep {
  Open,    // open and the creation of temporary files
  Write,   // each write
  Sync,    // fsync
  Rename,  // each rename
  Read,    // each read
  Link,    // each hard link
};

// Makes the `nth` call of `step` from now on (1: the next one) fail with `error`; a read
// failing with error 0 ends the file early instead. One failure per step at a time.
void FailFileStep(FileStep step, int nth, int error);
// Disarms every failure not yet spent.
void ClearFileFaults();

int OpenFile(const char* name, int flags, mode_t mode = 0);
// mkostemp with O_CLOEXEC: the pattern's trailing "XXXXXX" become the name made.
int MakeTemporaryFile(std::string& pattern);
ssize_t ReadFileAt(int fd, void* buffer, std::size_t size, off_t offset);
ssize_t WriteFile(int fd, const void* data, std::size_t size);
ssize_t WriteFileAt(int fd, const void* data, std::size_t size, off_t offset);
int SyncFile(int fd);
// Makes the disk hold `size` bytes for the file without changing its length (fallocate with
// FALLOC_FL_KEEP_SIZE); a write step. Fails with EOPNOTSUPP where the file system cannot.
int ReserveFileSpace(int fd, std::uint64_t size);
// Maps `size` bytes of the file from `offset` (a multiple of the page size), shared, for reading
// and writing; nullptr (errno telling why) when it cannot. No page is loaded yet.
char* MapFile(int fd, off_t offset, std::size_t size);
void UnmapFile(char* mapping, std::size_t size);
// Makes every page of a stretch of a mapping writable at once (MADV_POPULATE_WRITE), so that no
// store into it faults; a write step. False (errno telling why: EFAULT when a page could not be
// made writable, as on a disk without room) when it cannot.
bool MakeWritable(char* at, std::size_t size);
// Lets the pages of a stretch of a mapping go; what was stored in them stays in the file.
void LetPagesGo(char* at, std::size_t size);
// The file lies on a file system that overwrites a file's written blocks where they are (ext4,
// XFS, tmpfs), so that a store into a written page never needs room on the disk.
bool OverwritesInPlace(int fd);
int RenameFile(const char* from, const char* to);
// Exchanges the names of two files (renameat2 with RENAME_EXCHANGE); a rename step.
int ExchangeFiles(const char* one, const char* other);
int LinkFile(const char* existing, const char* name);

// Writing past the file-size limit would end the program (SIGXFSZ): a file that large is a
// failed write before anything is written.
bool WithinFileSizeLimit(std::uint64_t size);

// The disk holds `size` bytes for the file before any is written, so that a file written in
// place on a disk too full for it keeps what it holds: within the file-size limit and reserved
// (ReserveFileSpace), a file system that cannot reserve aside.
bool RoomForFile(int fd, std::uint64_t size);

// Writes all of `bytes` at the descriptor's position (going on after a signal); false on the
// first failure.
bool WriteAll(int fd, std::string_view bytes);
// Writes all of `bytes` at `offset` of the file, in as many calls as it takes; false when a call
// fails or writes nothing.
bool WriteAllAt(int fd, std::string_view bytes, std::int64_t offset);

}  // namespace varnel
