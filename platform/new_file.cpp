/*
 * Creates the file exclusively, writes and syncs it, and unlinks it when a step after the creation
 * fails; a sync refused with EINVAL counts as done.
 */
#include "platform/new_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_calls.h"

namespace varnel {

bool WriteNewFile(const std::string& name, std::string_view bytes, mode_t mode) {
  const int fd = OpenFile(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) return false;
  bool ok = false;
  if (!WithinFileSizeLimit(bytes.size()))
    errno = EFBIG;
  else
    ok = WriteAll(fd, bytes) && (SyncFile(fd) == 0 || errno == EINVAL);
  // Kept because close and unlink can overwrite errno.
  const int error = errno;
  if (::close(fd) != 0) ok = false;
  if (ok) return true;
  ::unlink(name.c_str());
  errno = error;
  return false;
}

}  // namespace varnel
