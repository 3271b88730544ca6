#include "platform/file_thread.h"

#include <pthread.h>

#include <algorithm>
#include <cerrno>

#include "platform/file_calls.h"
#include "platform/large_pages.h"
#include "platform/signals_blocked.h"

namespace varnel {

namespace {

// Bytes of the file made writable at a time for patches: as many as a huge page.
constexpr std::int64_t MappingWindow = std::int64_t{2} << 20;

// The errors of a system that cannot make a mapping writable as MakeWritable does; any other
// is the file's.
bool MapsNoFiles(int error) {
  return error == EINVAL || error == ENODEV || error == ENOMEM || error == EACCES ||
         error == EPERM || error == EAGAIN;
}

}  // namespace

void FileThread::BlockRelease::operator()(char* block) const {
  LargePageMemory()->deallocate(block, size);
}

FileThread::FileThread(int fd, std::size_t bufferSize, std::size_t buffers, BudgetCharge charge,
                       ReadHook readHook)
    : fd_(fd),
      bufferSize_(bufferSize),
      block_(static_cast<char*>(LargePageMemory()->allocate(bufferSize * buffers)),
             BlockRelease{bufferSize * buffers}),
      charge_(std::move(charge)),
      readHook_(std::move(readHook)) {
  // The thread never allocates: it gives back what it was given.
  spare_.reserve(buffers);
  readsDone_.reserve(buffers);
  for (std::size_t i = 0; i < buffers; ++i) spare_.push_back(block_.get() + i * bufferSize);
  const SignalsBlocked blocked;
  thread_ = std::thread([this] { run(); });
}

FileThread::~FileThread() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  handed_.notify_one();
  thread_.join();
}

char* FileThread::takeBuffer() {
  std::unique_lock lock(mutex_);
  return takeSpare(lock);
}

char* FileThread::handOver(char* buffer, std::size_t from, std::size_t to, std::int64_t offset) {
  std::unique_lock lock(mutex_);
  push({Kind::Write, buffer, from, to, offset, {}}, lock);
  return takeSpare(lock);
}

void FileThread::handOver(std::vector<FilePatch> patches) {
  if (patches.empty()) return;
  std::unique_lock lock(mutex_);
  push({Kind::Patch, takeSpare(lock), 0, 0, 0, std::move(patches)}, lock);
}

void FileThread::readAt(std::int64_t offset, std::size_t size) {
  std::unique_lock lock(mutex_);
  push({Kind::Read, takeSpare(lock), 0, std::min(size, bufferSize_), offset, {}}, lock);
}

std::pair<char*, ssize_t> FileThread::takeRead(char* consumed) {
  std::unique_lock lock(mutex_);
  freed_.wait(lock, [this] { return !readsDone_.empty(); });
  const std::pair<char*, ssize_t> read = readsDone_.front();
  readsDone_.erase(readsDone_.begin());
  spare_.push_back(consumed);
  return read;
}

bool FileThread::drain() {
  std::unique_lock lock(mutex_);
  freed_.wait(lock, [this] { return jobs_.empty() && !busy_; });
  return !failed_;
}

void FileThread::push(Job job, std::unique_lock<std::mutex>& lock) {
  jobs_.push_back(std::move(job));
  if (jobs_.size() == 1 && !busy_) {  // the thread waits for work
    lock.unlock();
    handed_.notify_one();
    lock.lock();
  }
}

char* FileThread::takeSpare(std::unique_lock<std::mutex>& lock) {
  freed_.wait(lock, [this] { return !spare_.empty(); });
  char* const spare = spare_.back();
  spare_.pop_back();
  return spare;
}

void FileThread::run() {
  pthread_setname_np(pthread_self(), "file thread");  // as tools like top and perf show it
  std::unique_lock lock(mutex_);
  for (;;) {
    handed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopping, with everything done
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    finish(std::move(job), lock);
    busy_ = false;
    freed_.notify_one();
  }
}

// Does the job with the lock let go, and keeps its outcome.
void FileThread::finish(Job job, std::unique_lock<std::mutex>& lock) {
  const bool skip = failed_ && job.kind != Kind::Read;
  lock.unlock();
  bool done = true;
  ssize_t read = 0;
  if (job.kind == Kind::Read) {
    read = ReadFileAt(fd_, job.buffer, job.to, job.offset);
    if (readHook_) {
      readHook_(numberOf(job.buffer),
                {job.buffer, static_cast<std::size_t>(std::max<ssize_t>(read, 0))});
    }
  } else if (!skip) {
    done = job.kind == Kind::Patch ? patch(job)
                                   : writeBytes(job.buffer + job.from, job.to - job.from,
                                                job.offset + static_cast<std::int64_t>(job.from));
  }
  lock.lock();
  if (job.kind == Kind::Read) {
    readsDone_.emplace_back(job.buffer, read);
    return;
  }
  failed_ = failed_ || !done;
  spare_.push_back(job.buffer);
}

bool FileThread::writeBytes(const char* bytes, std::size_t size, std::int64_t offset) const {
  return WriteAllAt(fd_, {bytes, size}, offset);
}

namespace {

// A stretch of patches from the first on: how many end before `end`, and where the last ends.
struct Stretch {
  std::size_t count = 0;
  std::int64_t end = 0;
};

Stretch StretchBefore(std::span<const FilePatch> patches, std::int64_t end) {
  Stretch stretch{0, patches.front().offset};
  for (const FilePatch& p : patches) {
    if (p.offset < patches.front().offset || p.offset + p.size > end) break;
    ++stretch.count;
    stretch.end = std::max(stretch.end, p.offset + p.size);
  }
  return stretch;
}

void Apply(std::span<const FilePatch> patches, char* window, std::int64_t from) {
  for (const FilePatch& p : patches)
    std::copy_n(p.bytes.data(), p.size, window + (p.offset - from));
}

}  // namespace

// The patches written through one mapping of the file, MappingWindow bytes of it made writable
// at a time and let go again (so that no more of it is held at once); those left when the
// system maps no file so (nothing when all are written), or false when a window could not take
// them. Each window's pages are all made writable before the first store, so that a disk
// without room shows as a failure, not as a signal.
std::optional<std::span<const FilePatch>> FileThread::patchInMappings(
    std::span<const FilePatch> patches) const {
  if (patches.empty() || !OverwritesInPlace(fd_)) return patches;
  const std::int64_t from = patches.front().offset / MappingWindow * MappingWindow;
  std::int64_t end = from;
  for (const FilePatch& p : patches) end = std::max(end, p.offset + p.size);
  const auto size = static_cast<std::size_t>(end - from);
  char* const mapping = MapFile(fd_, from, size);
  if (!mapping) return patches;
  bool failed = false;
  while (!patches.empty()) {
    const std::int64_t window = (patches.front().offset - from) / MappingWindow * MappingWindow;
    const Stretch stretch = StretchBefore(patches, from + window + MappingWindow);
    const auto bytes = static_cast<std::size_t>(stretch.end - from - window);
    if (!MakeWritable(mapping + window, bytes)) {
      failed = !MapsNoFiles(errno);
      break;
    }
    Apply(patches.first(stretch.count), mapping, from);
    LetPagesGo(mapping + window, bytes);
    patches = patches.subspan(stretch.count);
  }
  UnmapFile(mapping, size);
  if (failed) return std::nullopt;
  return patches;
}

bool FileThread::patch(const Job& job) const {
  const std::optional<std::span<const FilePatch>> left = patchInMappings(job.patches);
  if (!left) return false;
  // The rest read into the job's buffer a stretch at a time, patched and written back.
  char* const window = job.buffer;
  for (std::span<const FilePatch> patches = *left; !patches.empty();) {
    const std::int64_t from = patches.front().offset;
    const Stretch stretch = StretchBefore(patches, from + static_cast<std::int64_t>(bufferSize_));
    const auto size = static_cast<std::size_t>(stretch.end - from);
    if (ReadFileAt(fd_, window, size, from) != static_cast<ssize_t>(size)) return false;
    Apply(patches.first(stretch.count), window, from);
    if (!writeBytes(window, size, from)) return false;
    patches = patches.subspan(stretch.count);
  }
  return true;
}

}  // namespace varnel
