#include "platform/termination_signal.h"

#include <csignal>
#include <cstdlib>
#include <initializer_list>

namespace varnel {

namespace {

// Every signal whose default action ends the program and that can be caught, but SIGPIPE (a
// write to a pipe nobody reads fails instead) and the real-time signals.
constexpr int TerminationSignals[] = {SIGHUP,  SIGINT,    SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2,
                                      SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGPWR,  SIGIO};

volatile std::sig_atomic_t caught = 0;

void Record(int signal) {
  caught = signal;
}

}  // namespace

void CatchTerminationSignals() {
  struct sigaction action {};
  action.sa_handler = Record;
  // Reads and writes go on; waits for input (poll) end early all the same.
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (int signal : TerminationSignals) sigaction(signal, &action, nullptr);
}

bool TerminationSignalPending() {
  return caught != 0;
}

int TakeTerminationSignal() {
  const int signal = caught;
  caught = 0;
  return signal;
}

void DieOfSignal(int signal) {
  std::signal(signal, SIG_DFL);
  std::raise(signal);
  std::_Exit(128 + signal);
}

}  // namespace varnel
