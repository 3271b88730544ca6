#include "platform/file_thread.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/file_calls.h"

namespace varnel {

namespace {

// Signals stay with the program's other threads: the file thread starts with all blocked.
class SignalsBlocked {
 public:
  SignalsBlocked() {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &before_);
  }
  ~SignalsBlocked() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  SignalsBlocked(const SignalsBlocked&) = delete;
  SignalsBlocked& operator=(const SignalsBlocked&) = delete;

 private:
  sigset_t before_;
};

// The errors of a system that cannot map a file as MapForWriting does; any other is the file's.
bool MapsNoFiles(int error) {
  return error == EINVAL || error == ENODEV || error == ENOMEM || error == EACCES ||
         error == EPERM || error == EAGAIN;
}

}  // namespace

FileThread::FileThread(int fd, std::size_t bufferSize, std::size_t spares, BudgetCharge charge)
    : fd_(fd), bufferSize_(bufferSize), charge_(std::move(charge)) {
  spare_.reserve(spares + 1);  // the thread never allocates: it gives back what it was given
  for (std::size_t i = 0; i < spares; ++i) {
    spare_.push_back(std::make_unique_for_overwrite<char[]>(bufferSize));
  }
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

std::unique_ptr<char[]> FileThread::handOver(std::unique_ptr<char[]> buffer, std::size_t from,
                                             std::size_t to, std::int64_t offset) {
  std::unique_lock lock(mutex_);
  push({Kind::Write, std::move(buffer), from, to, offset, {}}, lock);
  return takeSpare(lock);
}

void FileThread::handOver(std::vector<FilePatch> patches) {
  if (patches.empty()) return;
  std::unique_lock lock(mutex_);
  push({Kind::Patch, takeSpare(lock), 0, 0, 0, std::move(patches)}, lock);
}

void FileThread::readAt(std::int64_t offset) {
  std::unique_lock lock(mutex_);
  readDone_ = false;
  push({Kind::Read, takeSpare(lock), 0, bufferSize_, offset, {}}, lock);
}

std::pair<std::unique_ptr<char[]>, ssize_t> FileThread::takeRead(std::unique_ptr<char[]> consumed) {
  std::unique_lock lock(mutex_);
  freed_.wait(lock, [this] { return readDone_; });
  readDone_ = false;
  spare_.push_back(std::move(consumed));
  return {std::move(readBuffer_), readResult_};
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

std::unique_ptr<char[]> FileThread::takeSpare(std::unique_lock<std::mutex>& lock) {
  freed_.wait(lock, [this] { return !spare_.empty(); });
  std::unique_ptr<char[]> spare = std::move(spare_.back());
  spare_.pop_back();
  return spare;
}

void FileThread::run() {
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
    read = ReadFileAt(fd_, job.buffer.get(), job.to, job.offset);
  } else if (!skip) {
    done = job.kind == Kind::Patch ? patch(job)
                                   : writeBytes(job.buffer.get() + job.from, job.to - job.from,
                                                job.offset + static_cast<std::int64_t>(job.from));
  }
  lock.lock();
  if (job.kind == Kind::Read) {
    readBuffer_ = std::move(job.buffer);
    readResult_ = read;
    readDone_ = true;
    return;
  }
  failed_ = failed_ || !done;
  spare_.push_back(std::move(job.buffer));
}

bool FileThread::writeBytes(const char* bytes, std::size_t size, std::int64_t offset) const {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n =
        WriteFileAt(fd_, bytes + done, size - done, offset + static_cast<std::int64_t>(done));
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// True or false when the patches were written or failed through a mapping of the stretch they
// lie in; nothing when the file cannot be mapped so. The pages are all made writable before
// the first store, so that a disk without room shows as a failure, not as a signal.
std::optional<bool> FileThread::patchInMapping(const std::vector<FilePatch>& patches) const {
  if (!OverwritesInPlace(fd_)) return std::nullopt;
  const auto page = static_cast<std::int64_t>(::sysconf(_SC_PAGESIZE));
  std::int64_t from = patches.front().offset;
  std::int64_t end = from;
  for (const FilePatch& p : patches) {
    from = std::min(from, p.offset);
    end = std::max(end, p.offset + p.size);
  }
  from = from / page * page;
  const auto size = static_cast<std::size_t>(end - from);
  char* const mapping = MapForWriting(fd_, from, size);
  if (!mapping) return MapsNoFiles(errno) ? std::nullopt : std::optional<bool>(false);
  for (const FilePatch& p : patches)
    std::copy_n(p.bytes.data(), p.size, mapping + (p.offset - from));
  UnmapFile(mapping, size);
  return true;
}

bool FileThread::patch(const Job& job) const {
  if (const std::optional<bool> mapped = patchInMapping(job.patches)) return *mapped;
  char* const window = job.buffer.get();
  const std::vector<FilePatch>& patches = job.patches;
  for (std::size_t i = 0; i < patches.size();) {
    // The patches from i on that fit one buffer from the first of them.
    const std::int64_t from = patches[i].offset;
    std::int64_t end = from;
    std::size_t j = i;
    for (; j < patches.size() && patches[j].offset >= from &&
           patches[j].offset + patches[j].size <= from + static_cast<std::int64_t>(bufferSize_);
         ++j) {
      end = std::max(end, patches[j].offset + patches[j].size);
    }
    const auto size = static_cast<std::size_t>(end - from);
    if (ReadFileAt(fd_, window, size, from) != static_cast<ssize_t>(size)) return false;
    for (; i < j; ++i) {
      std::copy_n(patches[i].bytes.data(), patches[i].size, window + (patches[i].offset - from));
    }
    if (!writeBytes(window, size, from)) return false;
  }
  return true;
}

}  // namespace varnel
