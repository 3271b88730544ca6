// The signals that end a program (SIGHUP, SIGINT, SIGQUIT, SIGTERM, and the others that end
// it by default: SIGUSR1, SIGALRM, SIGXCPU...) as requests the program takes up, so that it can
// save what would be lost before it ends.
#pragma once

namespace varnel {

// Installs handlers that only record the signals (a wait for input they interrupt returns
// early).
void CatchTerminationSignals();
// A signal has been recorded and not yet taken.
bool TerminationSignalPending();
// The signal recorded since the last call, 0 for none.
int TakeTerminationSignal();
// Ends the program as the signal would have ended it.
[[noreturn]] void DieOfSignal(int signal);

}  // namespace varnel
