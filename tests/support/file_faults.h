// File calls made to fail at a chosen step for as long as the object lives (platform/file_calls).
#pragma once

#include "platform/file_calls.h"

namespace varnel::test {

class FileFaults {
 public:
  FileFaults() { ClearFileFaults(); }
  ~FileFaults() { ClearFileFaults(); }
  FileFaults(const FileFaults&) = delete;
  FileFaults& operator=(const FileFaults&) = delete;

  // The `nth` call of `step` from now on fails with `error`.
  FileFaults& fail(FileStep step, int nth, int error) {
    FailFileStep(step, nth, error);
    return *this;
  }
};

}  // namespace varnel::test
