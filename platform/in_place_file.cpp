#include "platform/in_place_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_calls.h"

namespace varnel {

namespace {

// The room for all of `size` is taken before the first byte is written, so that a disk too
// full for the new contents fails the write with the old contents whole. File systems that
// cannot reserve room are written all the same.
bool RoomFor(int fd, std::uint64_t size) {
  return WithinFileSizeLimit(size) &&
         (size == 0 || ReserveFileSpace(fd, size) == 0 || errno == EOPNOTSUPP || errno == ENOSYS);
}

}  // namespace

bool WriteInPlace(const std::string& name, std::string_view bytes) {
  const int fd = OpenFile(name.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  const bool written = RoomFor(fd, bytes.size()) && WriteAll(fd, bytes) &&
                       ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && SyncFile(fd) == 0;
  return ::close(fd) == 0 && written;
}

}  // namespace varnel
