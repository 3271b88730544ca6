/*
 * Turns SIGTSTP and SIGCONT into flags that the main program collects when it is ready. The
 * handlers set a flag and the Take functions read and clear it, so several signals between two
 * looks count as one. The real stop happens in StopUntilContinued, outside the handlers.
 */
#include "ui/terminal/terminal_stop.h"

#include <csignal>

namespace varnel {
namespace {

volatile std::sig_atomic_t stopRequested = 0;
volatile std::sig_atomic_t continued = 0;
bool stopInstalled = false;
bool installed = false;

void OnStop(int) {
  stopRequested = 1;
}

void OnContinue(int) {
  continued = 1;
}

// Without SA_RESTART: a wait for input ends at the signal, so that it is taken at once.
void SetAction(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

bool Take(volatile std::sig_atomic_t& flag) {
  if (flag == 0) return false;
  flag = 0;
  return true;
}

}  // namespace

void InstallStopHandler() {
  struct sigaction current {};
  sigaction(SIGTSTP, nullptr, &current);
  // Remembered so that removal leaves an ignored SIGTSTP alone too.
  stopInstalled = current.sa_handler != SIG_IGN;
  if (stopInstalled) SetAction(SIGTSTP, OnStop);
  SetAction(SIGCONT, OnContinue);
  installed = true;
}

void RemoveStopHandler() {
  if (!installed) return;
  if (stopInstalled) SetAction(SIGTSTP, SIG_DFL);
  SetAction(SIGCONT, SIG_DFL);
  installed = false;
  stopRequested = 0;
  continued = 0;
}

bool TakeStopRequest() {
  return Take(stopRequested);
}

bool TakeContinued() {
  return Take(continued);
}

void StopUntilContinued() {
  SetAction(SIGTSTP, SIG_DFL);
  std::raise(SIGTSTP);
  SetAction(SIGTSTP, OnStop);
  // The SIGCONT that ended this stop set the flag as well; left set, TakeContinued would report
  // it.
  continued = 0;
}

}  // namespace varnel
