/*
 * Creates the file exclusively, writes until all bytes are taken, syncs, and removes the file if a
 * step fails.
 */
#include "platform/new_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace varnel {

bool WriteNewFile(const std::string& name, std::string_view bytes) {
  const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = true;
  for (std::size_t done = 0; ok && done < bytes.size();) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0)
      done += static_cast<std::size_t>(n);
    else if (n < 0 && errno != EINTR)
      ok = false;
  }
  // EINVAL means the file does not support syncing, which is not counted as a failure.
  if (fsync(fd) != 0 && errno != EINVAL) ok = false;
  if (close(fd) != 0) ok = false;
  if (!ok) unlink(name.c_str());
  return ok;
}

}  // namespace varnel
