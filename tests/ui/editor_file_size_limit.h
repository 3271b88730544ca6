// A disk that is full after so many bytes, for tests of failed writes.
#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace varnel::test {

// A disk that is full after `bytes`: the file-size limit. Writing past it raises a signal that
// ends the process, unless `ignoreSignal` (then the write fails).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes, bool ignoreSignal = true) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = signal(SIGXFSZ, ignoreSignal ? SIG_IGN : SIG_DFL);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, oldHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  sighandler_t oldHandler_;
};

}  // namespace varnel::test
