/*
 * Ignores two signals for the whole process, so failed writes return errors.
 */
#include "tools/write_failures.h"

#include <csignal>

void FailWritesInsteadOfDying() {
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
}
