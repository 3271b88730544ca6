// Puts the terminal back into its normal state when the program is stopped by a
// signal (SIGINT, SIGTERM, SIGHUP, SIGQUIT) or dies of a fatal one (SIGSEGV,
// SIGABRT, SIGBUS, SIGFPE, SIGILL); the signal then takes its usual course.
#pragma once

#include <termios.h>

#include <string_view>

namespace varnel {

// Remembers the normal modes of the terminal `fd` and the control sequence that
// undoes full-screen mode, and installs the handlers.
void InstallTerminalRestore(int fd, const termios& normalModes, std::string_view resetSequence);

// Writes the reset sequence (on a full terminal left non-blocking, once it has room, waiting a
// moment at most) and restores the remembered modes, once per install;
// safe inside a signal handler.
void RestoreTerminalNow();

// Removes the handlers and forgets the saved state.
void RemoveTerminalRestore();

// Leaves `signal` to the program's own handler from the next install on (a program that
// saves its data first and restores the terminal itself).
void LeaveSignalToProgram(int signal);

}  // namespace varnel
