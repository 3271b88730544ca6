#include "ui/terminal/terminal_stop.h"

#include <csignal>

namespace varnel {
namespace {

volatile std::sig_atomic_t stopRequested = 0;
bool installed = false;

void OnStop(int) {
  stopRequested = 1;
}

// Without SA_RESTART: a wait for input ends at the signal, so that the stop is taken at once.
void SetStopAction(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTSTP, &action, nullptr);
}

}  // namespace

void InstallStopHandler() {
  struct sigaction current {};
  sigaction(SIGTSTP, nullptr, &current);
  if (current.sa_handler == SIG_IGN) return;
  SetStopAction(OnStop);
  installed = true;
}

void RemoveStopHandler() {
  if (!installed) return;
  SetStopAction(SIG_DFL);
  installed = false;
  stopRequested = 0;
}

bool TakeStopRequest() {
  if (stopRequested == 0) return false;
  stopRequested = 0;
  return true;
}

void StopUntilContinued() {
  SetStopAction(SIG_DFL);
  std::raise(SIGTSTP);
  SetStopAction(OnStop);
}

}  // namespace varnel
