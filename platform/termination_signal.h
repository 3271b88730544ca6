// SIGHUP and SIGTERM as requests the event loop takes up, so that the program can save what
// would be lost before it ends.
#pragma once

namespace varnel {

// Installs handlers that only record SIGHUP and SIGTERM (a wait for input they interrupt
// returns early).
void CatchTerminationSignals();
// The signal recorded since the last call, 0 for none.
int TakeTerminationSignal();
// Ends the program as the signal would have ended it.
[[noreturn]] void DieOfSignal(int signal);

}  // namespace varnel
