// A small tmpfs mounted for one test, for disks that really fill: only root can mount one, so
// elsewhere `mounted()` is false and the test skips with a note.
#pragma once

#include <sys/mount.h>
#include <unistd.h>

#include <cstddef>
#include <string>

#include "tests/support/scratch_directory.h"

namespace varnel::test {

class SmallDisk {
 public:
  explicit SmallDisk(std::size_t kilobytes)
      : mounted_(geteuid() == 0 &&
                 ::mount("tmpfs", scratch_.path().c_str(), "tmpfs", 0,
                         ("size=" + std::to_string(kilobytes) + "k").c_str()) == 0) {}
  ~SmallDisk() {
    if (mounted_) ::umount2(scratch_.path().c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool mounted() const { return mounted_; }
  std::string at(const std::string& name) const { return scratch_.at(name); }

 private:
  ScratchDirectory scratch_;
  bool mounted_;
};

}  // namespace varnel::test
