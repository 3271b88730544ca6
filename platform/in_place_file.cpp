/*
 * Overwrites a file through its own descriptor, refusing a symbolic link as the last component,
 * and cuts it only after the full write.
 */
#include "platform/in_place_file.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/file_calls.h"

namespace varnel {

bool WriteInPlace(const std::string& name, std::string_view bytes) {
  const int fd = OpenFile(name.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  const bool written = RoomForFile(fd, bytes.size()) && WriteAll(fd, bytes) &&
                       ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && SyncFile(fd) == 0;
  // close stands first so that it runs after a failure too.
  return ::close(fd) == 0 && written;
}

}  // namespace varnel
