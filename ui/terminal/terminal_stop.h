// A stop asked for from outside the program (SIGTSTP, from `kill` or a job-control shell; the
// terminal's own suspend key is off in raw mode) is taken when the program next looks at its
// input, not inside the signal handler: the terminal is then given back as for an outside
// command and taken again, with its screen shown whole, when the program continues. A stop that
// cannot be caught (SIGSTOP) is seen on continuing: the shell has had the terminal meanwhile.
#pragma once

namespace varnel {

// Takes SIGTSTP over from ncurses' own handler, which would leave the program's cursor and modes
// to the shell and show a blank screen on continuing (a stop that is ignored stays ignored), and
// notes SIGCONT.
void InstallStopHandler();
void RemoveStopHandler();

// A stop was asked for since the last call.
bool TakeStopRequest();

// The program was continued after a stop other than StopUntilContinued's since the last call.
bool TakeContinued();

// Stops the process as SIGTSTP does by default; returns when it continues.
void StopUntilContinued();

}  // namespace varnel
