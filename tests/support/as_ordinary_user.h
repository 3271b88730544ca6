// Runs a check as an ordinary user: at once when the tests are not run by root, else in a child
// process that gives up root first (root reads every directory, whatever its permissions).
#pragma once

#include <sys/wait.h>
#include <unistd.h>

namespace varnel::test {

template <class Check>
bool AsOrdinaryUser(Check check) {
  if (geteuid() != 0) return check();
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    const bool dropped = setgid(kNobody) == 0 && setuid(kNobody) == 0;
    _exit(dropped && check() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace varnel::test
