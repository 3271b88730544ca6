#include "platform/buffered_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <system_error>

#include "platform/file_calls.h"

namespace varnel {

namespace {

bool IsRegularFile(int fd) {
  struct stat info {};
  return fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

bool BufferedFile::open(const std::string& name, Mode mode) {
  close();
  // Without O_NONBLOCK, opening a FIFO would wait for a writer before the test below could
  // refuse it; the flag is taken off again for the regular file.
  const int flags = mode == Mode::Read ? O_RDONLY : O_RDWR;
  const int fd = OpenFile(name.c_str(), flags | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  if (!IsRegularFile(fd) || ::fcntl(fd, F_SETFL, flags) != 0) {
    ::close(fd);
    return false;
  }
  start(fd, true);
  return true;
}

bool BufferedFile::attach(int descriptor) {
  close();
  if (descriptor < 0 || !IsRegularFile(descriptor)) return false;
  start(descriptor, false);
  return true;
}

void BufferedFile::start(int fd, bool owned) {
  fd_ = fd;
  owned_ = owned;
  useOwnBuffer();
  start_ = 0;
  length_ = pos_ = 0;
  dirtyFrom_ = dirtyTo_ = 0;
  failed_ = writeFailed_ = false;
}

bool BufferedFile::startThread(std::size_t buffers, BudgetCharge charge,
                               FileThread::ReadHook readHook) {
  if (fd_ < 0 || thread_) return false;
  startBufferAt(position());  // written here: only buffers of the larger size go to the thread
  try {
    thread_ = std::make_unique<FileThread>(fd_, ThreadBufferSize, buffers, std::move(charge),
                                           std::move(readHook));
  } catch (const std::system_error&) {  // no thread
    return false;
  } catch (const std::bad_alloc&) {  // no buffers
    return false;
  }
  buffer_ = thread_->takeBuffer();
  threadBuffer_ = thread_->numberOf(buffer_);
  ownBuffer_.reset();
  capacity_ = ThreadBufferSize;
  return true;
}

bool BufferedFile::writeBehind(BudgetCharge charge) {
  return startThread(WriteBehindBytes / ThreadBufferSize, std::move(charge));
}

bool BufferedFile::readAhead(BudgetCharge charge, FileThread::ReadHook readHook) {
  if (!startThread(ReadAheadBytes / ThreadBufferSize, std::move(charge), std::move(readHook))) {
    return false;
  }
  readingAhead_ = true;
  readsInFlight_ = 0;
  aheadSize_ = BufferSize;
  readAheadAt(position());  // the first read begins at once, the others after it
  while (readsInFlight_ < ReadsAhead) readAheadAt(aheadEnd_);
  return true;
}

void BufferedFile::patchBehind(std::vector<FilePatch> patches) {
  startBufferAt(position());
  thread_->handOver(std::move(patches));
}

void BufferedFile::stopThread() {
  if (!thread_) return;
  startBufferAt(position());  // what was read ahead is read again when it is asked for
  if (!thread_->drain()) writeFailed_ = true;
  thread_.reset();
  readingAhead_ = false;
  readsInFlight_ = 0;
  useOwnBuffer();
}

void BufferedFile::useOwnBuffer() {
  ownBuffer_ = std::make_unique_for_overwrite<char[]>(BufferSize);
  buffer_ = ownBuffer_.get();
  capacity_ = BufferSize;
}

bool BufferedFile::close() {
  if (fd_ < 0) return true;
  startBufferAt(position());
  if (thread_ && !thread_->drain()) writeFailed_ = true;
  thread_.reset();
  readingAhead_ = false;
  readsInFlight_ = 0;
  if (owned_ && ::close(fd_) != 0) writeFailed_ = true;
  fd_ = -1;
  ownBuffer_.reset();
  buffer_ = nullptr;
  start_ = 0;
  length_ = pos_ = 0;
  failed_ = false;
  return !writeFailed_;
}

void BufferedFile::flush() {
  if (fd_ < 0 || dirtyFrom_ == dirtyTo_) return;
  if (writesBehind()) {
    buffer_ = thread_->handOver(buffer_, dirtyFrom_, dirtyTo_, start_);
    dirtyFrom_ = dirtyTo_ = 0;
    return;
  }
  const std::string_view dirty(buffer_ + dirtyFrom_, dirtyTo_ - dirtyFrom_);
  if (!WriteAllAt(fd_, dirty, start_ + static_cast<std::int64_t>(dirtyFrom_))) {
    failed_ = writeFailed_ = true;
  }
  dirtyFrom_ = dirtyTo_ = 0;
}

void BufferedFile::startBufferAt(std::int64_t offset) {
  flush();
  start_ = offset;
  length_ = pos_ = 0;
}

bool BufferedFile::refill() {
  if (fd_ < 0) {
    failed_ = true;
    return false;
  }
  startBufferAt(position());
  ssize_t n = 0;
  if (readingAhead_) {
    n = readAheadAtStart();
  } else {
    if (thread_ && !thread_->drain()) failed_ = writeFailed_ = true;  // reads see the writes
    n = ReadFileAt(fd_, buffer_, capacity_, start_);
  }
  if (n <= 0) {
    failed_ = true;
    return false;
  }
  length_ = static_cast<std::size_t>(n);
  return true;
}

// The buffer from start_ on, from the first read in flight where it reads there; reads are
// then asked for until as many are in flight as the buffers allow.
ssize_t BufferedFile::readAheadAtStart() {
  if (readsInFlight_ > 0 && aheadOffsets_[0] != start_) wasteReadsAhead();  // after a seek
  if (readsInFlight_ == 0) readAheadAt(start_);
  auto [buffer, n] = thread_->takeRead(buffer_);
  buffer_ = buffer;
  threadBuffer_ = thread_->numberOf(buffer_);
  std::copy(aheadOffsets_.begin() + 1, aheadOffsets_.begin() + readsInFlight_,
            aheadOffsets_.begin());
  --readsInFlight_;
  if (n > 0) {
    while (readsInFlight_ < ReadsAhead) readAheadAt(aheadEnd_);
  }
  return n;
}

// The reads in flight are waited for and their bytes dropped.
void BufferedFile::wasteReadsAhead() {
  for (; readsInFlight_ > 0; --readsInFlight_) buffer_ = thread_->takeRead(buffer_).first;
  aheadSize_ = BufferSize;
}

// The reads begin small, so that the first bytes come soon, and grow while the stream is read
// on from where they left off.
void BufferedFile::readAheadAt(std::int64_t offset) {
  aheadOffsets_[readsInFlight_++] = offset;
  thread_->readAt(offset, aheadSize_);
  aheadEnd_ = offset + static_cast<std::int64_t>(aheadSize_);
  aheadSize_ = std::min(2 * aheadSize_, capacity_);
}

void BufferedFile::writeAcrossBuffers(std::string_view data) {
  while (!data.empty() && buffer_) {
    if (pos_ == capacity_) startBufferAt(position());
    const std::size_t n = std::min(data.size(), capacity_ - pos_);
    std::memcpy(buffer_ + pos_, data.data(), n);
    markDirty(pos_, pos_ + n);
    pos_ += n;
    length_ = std::max(length_, pos_);
    data.remove_prefix(n);
  }
}

bool BufferedFile::seek(std::int64_t offset) {
  if (fd_ < 0 || offset < 0) {
    failed_ = true;
    return false;
  }
  if (offset >= start_ && offset <= start_ + static_cast<std::int64_t>(length_)) {
    pos_ = static_cast<std::size_t>(offset - start_);
  } else {
    startBufferAt(offset);
  }
  return true;
}

bool BufferedFile::seekToEnd() {
  return seek(size());
}

std::int64_t BufferedFile::size() {
  if (fd_ < 0) return 0;
  struct stat info {};
  const std::int64_t onDisk = fstat(fd_, &info) == 0 ? info.st_size : 0;
  return std::max(onDisk, start_ + static_cast<std::int64_t>(length_));
}

}  // namespace varnel
