// A stop asked for from outside the program (SIGTSTP, from `kill` or a job-control shell; the
// terminal's own suspend key is off in raw mode) is taken when the program next looks at its
// input, not inside the signal handler: the terminal is then given back as for an outside
// command and taken again, with its screen shown whole, when the program continues.
#pragma once

namespace varnel {

// Takes SIGTSTP over from ncurses' own handler, which would leave the program's cursor and modes
// to the shell and show a blank screen on continuing; a stop that is ignored stays ignored.
void InstallStopHandler();
void RemoveStopHandler();

// A stop was asked for since the last call.
bool TakeStopRequest();

// Stops the process as SIGTSTP does by default; returns when it continues.
void StopUntilContinued();

}  // namespace varnel
