#include "ui/core/dos_shell.h"

#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "platform/termination_signal.h"

extern char** environ;

namespace varnel {

namespace {

// While the command processor runs, Ctrl-C and Ctrl-\ are its business, not the program's.
class KeyboardSignalsIgnored {
 public:
  KeyboardSignalsIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &interrupt_);
    sigaction(SIGQUIT, &ignore, &quit_);
  }
  ~KeyboardSignalsIgnored() {
    sigaction(SIGINT, &interrupt_, nullptr);
    sigaction(SIGQUIT, &quit_, nullptr);
  }
  KeyboardSignalsIgnored(const KeyboardSignalsIgnored&) = delete;
  KeyboardSignalsIgnored& operator=(const KeyboardSignalsIgnored&) = delete;

 private:
  struct sigaction interrupt_ {};
  struct sigaction quit_ {};
};

// The child starts with every signal at its default and none blocked.
class SpawnAttributes {
 public:
  SpawnAttributes() {
    posix_spawnattr_init(&attributes_);
    sigset_t all;
    sigfillset(&all);
    sigset_t none;
    sigemptyset(&none);
    // Ignored signals stay ignored across exec, so without this the shell would inherit the
    // SIG_IGN set by KeyboardSignalsIgnored.
    posix_spawnattr_setsigdefault(&attributes_, &all);
    posix_spawnattr_setsigmask(&attributes_, &none);
    // The two sets above take effect only when their flags are set.
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  }
  ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;
  const posix_spawnattr_t* get() const { return &attributes_; }

 private:
  posix_spawnattr_t attributes_;
};

// Waits until the child has ended. A signal that ends the program hangs the child up, as a
// terminal that closes would, so that the program can save its texts at once instead of when
// the user leaves the command processor.
void WaitForChild(pid_t pid) {
  const int process = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (process >= 0) {
    pollfd ended{process, POLLIN, 0};
    bool hungUp = false;
    for (;;) {
      if (!hungUp && TerminationSignalPending()) hungUp = kill(pid, SIGHUP) == 0;
      if (poll(&ended, 1, -1) >= 0 || errno != EINTR) break;
    }
    close(process);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

std::string CommandProcessor() {
  for (const char* name : {"COMSPEC", "SHELL"}) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset.
    if (value && *value) return value;
  }
  return "/bin/sh";
}

bool RunCommandProcessor() {
  const std::string program = CommandProcessor();
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  const KeyboardSignalsIgnored ignored;
  const SpawnAttributes attributes;
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, attributes.get(), argv, environ) != 0)
    return false;
  WaitForChild(pid);
  return true;
}

}  // namespace varnel
