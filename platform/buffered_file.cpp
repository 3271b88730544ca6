#include "platform/buffered_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace varnel {

namespace {

int OpenFlags(BufferedFile::Mode mode) {
  switch (mode) {
    case BufferedFile::Mode::Read:
      return O_RDONLY;
    case BufferedFile::Mode::Create:
      return O_RDWR | O_CREAT;  // cut to its new length at Close
    case BufferedFile::Mode::Update:
      return O_RDWR;
  }
  return O_RDONLY;
}

bool IsRegularFile(int fd) {
  struct stat info {};
  return fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

bool BufferedFile::Open(const std::string& name, Mode mode) {
  Close();
  // A directory must not be truncated or created over: test it before O_TRUNC applies.
  struct stat info {};
  if (stat(name.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return false;
  const int fd = ::open(name.c_str(), OpenFlags(mode) | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  if (!IsRegularFile(fd)) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  buffer_ = std::make_unique<char[]>(BufferSize);
  StartBufferAt(0);
  created_ = mode == Mode::Create;
  end_ = 0;
  failed_ = writeFailed_ = false;
  return true;
}

bool BufferedFile::Close() {
  if (fd_ < 0) return true;
  StartBufferAt(Position());
  if (created_ && ::ftruncate(fd_, end_) != 0) writeFailed_ = true;
  if (::close(fd_) != 0) writeFailed_ = true;
  fd_ = -1;
  buffer_.reset();
  start_ = 0;
  length_ = pos_ = 0;
  failed_ = false;
  return !writeFailed_;
}

void BufferedFile::Flush() {
  if (fd_ < 0 || dirtyFrom_ == dirtyTo_) return;
  std::size_t done = dirtyFrom_;
  while (done < dirtyTo_) {
    const ssize_t n = ::pwrite(fd_, buffer_.get() + done, dirtyTo_ - done,
                               start_ + static_cast<std::int64_t>(done));
    if (n <= 0) {
      failed_ = writeFailed_ = true;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  dirtyFrom_ = dirtyTo_ = 0;
}

void BufferedFile::StartBufferAt(std::int64_t offset) {
  Flush();
  end_ = std::max(end_, start_ + static_cast<std::int64_t>(length_));
  start_ = offset;
  length_ = pos_ = 0;
}

bool BufferedFile::Refill() {
  if (fd_ < 0) {
    failed_ = true;
    return false;
  }
  StartBufferAt(Position());
  std::size_t wanted = BufferSize;
  if (created_)
    wanted = static_cast<std::size_t>(std::clamp<std::int64_t>(end_ - start_, 0, BufferSize));
  const ssize_t n = wanted == 0 ? 0 : ::pread(fd_, buffer_.get(), wanted, start_);
  if (n <= 0) {
    failed_ = true;
    return false;
  }
  length_ = static_cast<std::size_t>(n);
  return true;
}

void BufferedFile::WriteAcrossBuffers(std::string_view data) {
  while (!data.empty() && buffer_) {
    if (pos_ == BufferSize) StartBufferAt(Position());
    const std::size_t n = std::min(data.size(), BufferSize - pos_);
    std::memcpy(buffer_.get() + pos_, data.data(), n);
    MarkDirty(pos_, pos_ + n);
    pos_ += n;
    length_ = std::max(length_, pos_);
    data.remove_prefix(n);
  }
}

bool BufferedFile::Seek(std::int64_t offset) {
  if (fd_ < 0 || offset < 0) {
    failed_ = true;
    return false;
  }
  if (offset >= start_ && offset <= start_ + static_cast<std::int64_t>(length_)) {
    pos_ = static_cast<std::size_t>(offset - start_);
  } else {
    StartBufferAt(offset);
  }
  return true;
}

bool BufferedFile::SeekToEnd() {
  return Seek(Size());
}

std::int64_t BufferedFile::Size() {
  if (fd_ < 0) return 0;
  if (created_) return std::max(end_, start_ + static_cast<std::int64_t>(length_));
  struct stat info {};
  const std::int64_t onDisk = fstat(fd_, &info) == 0 ? info.st_size : 0;
  return std::max(onDisk, start_ + static_cast<std::int64_t>(length_));
}

}  // namespace varnel
