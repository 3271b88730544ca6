// The signals of the calling thread blocked while it lives, so that a thread started meanwhile
// starts with all of them blocked and they stay with the program's other threads.
#pragma once

#include <pthread.h>
#include <signal.h>

namespace varnel {

class SignalsBlocked {
 public:
  SignalsBlocked() {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &before_);
  }
  ~SignalsBlocked() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  SignalsBlocked(const SignalsBlocked&) = delete;
  SignalsBlocked& operator=(const SignalsBlocked&) = delete;

 private:
  sigset_t before_;
};

}  // namespace varnel
