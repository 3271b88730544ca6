// A file's reads and writes made on a thread of their own, in the order they are handed over, so
// that the system's file calls run beside the work that fills the next buffer or reads the last
// one: a stream written behind, or read ahead. The first write that fails ends the writing:
// nothing after it is written, and Drain reports it.
#pragma once

#include <sys/types.h>

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/heap_budget.h"

namespace varnel {

// A few bytes written over those at an offset of a file.
struct FilePatch {
  std::int64_t offset = 0;
  std::array<char, 8> bytes{};
  std::uint8_t size = 0;  // at most bytes.size()
};

class FileThread {
 public:
  // Told of the bytes each read has put into a buffer (numbered from 0 in the block; none when
  // the read failed or found the end), on the thread, before the stream takes the buffer: work
  // on them that would otherwise wait for it.
  using ReadHook = std::function<void(std::size_t buffer, std::string_view bytes)>;

  // The thread for the descriptor, with so many buffers of bufferSize, in one block (on huge
  // pages where it is large enough, so that filling them takes few page faults), and the
  // charge that pays for them. Throws std::system_error when no thread can be started and
  // std::bad_alloc when there is no memory for the buffers.
  FileThread(int fd, std::size_t bufferSize, std::size_t buffers, BudgetCharge charge,
             ReadHook readHook = {});
  // Waits for the jobs handed over.
  ~FileThread();
  FileThread(const FileThread&) = delete;
  FileThread& operator=(const FileThread&) = delete;

  // A buffer of the thread's for the stream, waiting while every one is in flight; it is
  // handed back with handOver or takeRead and lives as long as the thread.
  char* takeBuffer();
  // The bytes [from, to) of a full buffer, to be written at `offset` of the file (the offset of
  // buffer[0]); gives back a buffer to fill next, waiting while every one is in flight.
  char* handOver(char* buffer, std::size_t from, std::size_t to, std::int64_t offset);
  // Patches to be written over what the file holds by then, in ascending order of offset:
  // through a mapping of the file where that is safe, else each stretch of them is read into a
  // buffer, patched and written back.
  void handOver(std::vector<FilePatch> patches);
  // Reads `size` bytes (at most a buffer's worth) from `offset` on into a spare buffer, waiting
  // while every one is in flight; the reads are done, and taken, in the order they are asked.
  void readAt(std::int64_t offset, std::size_t size);
  // Waits for the first read asked for and not taken yet: the buffer it filled, which takes the
  // place of `consumed`, and the bytes read (0 at the end of the file, negative when the read
  // failed).
  std::pair<char*, ssize_t> takeRead(char* consumed);
  // The number of one of the thread's buffers, as the read hook is told it.
  std::size_t numberOf(const char* buffer) const {
    return static_cast<std::size_t>(buffer - block_.get()) / bufferSize_;
  }
  // Waits until everything handed over is done; false when any write failed.
  bool drain();

 private:
  enum class Kind { Write, Patch, Read };
  struct Job {
    Kind kind = Kind::Write;
    char* buffer = nullptr;  // a write's bytes, the window of patches, a read's target
    std::size_t from = 0, to = 0;
    std::int64_t offset = 0;
    std::vector<FilePatch> patches;
  };

  void push(Job job, std::unique_lock<std::mutex>& lock);
  char* takeSpare(std::unique_lock<std::mutex>& lock);
  void run();
  void finish(Job job, std::unique_lock<std::mutex>& lock);
  bool writeBytes(const char* bytes, std::size_t size, std::int64_t offset) const;
  bool patch(const Job& job) const;
  std::optional<std::span<const FilePatch>> patchInMappings(
      std::span<const FilePatch> patches) const;

  const int fd_;
  const std::size_t bufferSize_;
  struct BlockRelease {
    std::size_t size = 0;
    void operator()(char* block) const;
  };
  const std::unique_ptr<char[], BlockRelease> block_;  // the buffers, one after another
  const BudgetCharge charge_;
  const ReadHook readHook_;
  std::mutex mutex_;
  std::condition_variable handed_;  // a job or the stop, for the thread
  std::condition_variable freed_;   // a job done, for the stream
  std::deque<Job> jobs_;            // handed over, not done yet
  std::vector<char*> spare_;
  bool busy_ = false;  // the thread holds a job
  bool failed_ = false;
  bool stopping_ = false;
  std::vector<std::pair<char*, ssize_t>> readsDone_;  // not taken yet, the first first
  std::thread thread_;  // last: it starts when everything else is made
};

}  // namespace varnel
