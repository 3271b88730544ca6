#include "platform/buffered_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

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
  buffer_ = std::make_unique<char[]>(BufferSize);
  start_ = 0;
  length_ = pos_ = 0;
  dirtyFrom_ = dirtyTo_ = 0;
  failed_ = writeFailed_ = false;
}

bool BufferedFile::close() {
  if (fd_ < 0) return true;
  startBufferAt(position());
  if (owned_ && ::close(fd_) != 0) writeFailed_ = true;
  fd_ = -1;
  buffer_.reset();
  start_ = 0;
  length_ = pos_ = 0;
  failed_ = false;
  return !writeFailed_;
}

void BufferedFile::flush() {
  if (fd_ < 0 || dirtyFrom_ == dirtyTo_) return;
  std::size_t done = dirtyFrom_;
  while (done < dirtyTo_) {
    const ssize_t n = WriteFileAt(fd_, buffer_.get() + done, dirtyTo_ - done,
                                  start_ + static_cast<std::int64_t>(done));
    if (n <= 0) {
      failed_ = writeFailed_ = true;
      break;
    }
    done += static_cast<std::size_t>(n);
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
  const ssize_t n = ReadFileAt(fd_, buffer_.get(), BufferSize, start_);
  if (n <= 0) {
    failed_ = true;
    return false;
  }
  length_ = static_cast<std::size_t>(n);
  return true;
}

void BufferedFile::writeAcrossBuffers(std::string_view data) {
  while (!data.empty() && buffer_) {
    if (pos_ == BufferSize) startBufferAt(position());
    const std::size_t n = std::min(data.size(), BufferSize - pos_);
    std::memcpy(buffer_.get() + pos_, data.data(), n);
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
