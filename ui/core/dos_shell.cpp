/*
 * Starts an interactive shell as a child process and blocks until it ends. Two scope guards
 * surround the spawn: one makes this process ignore the keyboard signals and restores them on
 * return, the other prepares the child's signal state.
 */
#include "ui/core/dos_shell.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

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
  // The null file actions leave the child with this process's standard streams. The call returns
  // an error number instead of setting errno.
  if (posix_spawnp(&pid, program.c_str(), nullptr, attributes.get(), argv, environ) != 0)
    return false;
  int status = 0;
  // A handled signal can interrupt the wait; giving up then would return while the shell still
  // runs. Its exit status does not affect the result.
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return false;
  return true;
}

}  // namespace varnel
