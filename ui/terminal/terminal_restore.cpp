/*
 * Keeps one process-wide record of a terminal's normal modes and reset bytes, for a signal handler
 * or an ordinary caller to put back. Installation fills the record, then hooks the signals, and
 * sets restorePending last, so a signal arriving midway finds nothing to restore. The first
 * restore clears that flag, which turns later ones into no-ops until the next install. Removal
 * gives each hooked signal its earlier action.
 */
#include "ui/terminal/terminal_restore.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>

namespace varnel {
namespace {

constexpr std::array<int, 9> HandledSignals = {SIGINT,  SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                               SIGABRT, SIGBUS,  SIGFPE, SIGILL};

// Only plain data: the handler reads it.
struct SavedTerminal {
  volatile std::sig_atomic_t restorePending = 0;
  bool handlersInstalled = false;
  int fd = -1;
  termios modes{};
  std::array<char, 512> reset{};
  std::size_t resetLength = 0;
  std::array<struct sigaction, HandledSignals.size()> previous{};
  std::array<bool, HandledSignals.size()> leftToProgram{};
  std::array<bool, HandledSignals.size()> installed{};
};

SavedTerminal saved;

// How long a terminal left non-blocking, with its output full, may take to make room for the
// reset: a slow line, not one that no longer reads.
constexpr int RoomWaitMs = 1000;

bool RoomWithin(int fd, int timeoutMs) {
  pollfd output{fd, POLLOUT, 0};
  return poll(&output, 1, timeoutMs) > 0 && (output.revents & POLLOUT);
}

void OnSignal(int signal) {
  RestoreTerminalNow();
  // SA_RESETHAND has put back the default action; SA_NODEFER lets it fire now.
  std::raise(signal);
}

}  // namespace

void InstallTerminalRestore(int fd, const termios& normalModes, std::string_view resetSequence) {
  // Undoing an earlier install first keeps `previous` from recording OnSignal itself as the action
  // to go back to.
  RemoveTerminalRestore();
  saved.fd = fd;
  saved.modes = normalModes;
  saved.resetLength = std::min(resetSequence.size(), saved.reset.size());
  std::copy_n(resetSequence.begin(), saved.resetLength, saved.reset.begin());
  struct sigaction action {};
  action.sa_handler = OnSignal;
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < HandledSignals.size(); ++i) {
    // Recorded per install, so that removal undoes just what was hooked even if
    // LeaveSignalToProgram is called in between.
    saved.installed[i] = !saved.leftToProgram[i];
    if (saved.installed[i]) sigaction(HandledSignals[i], &action, &saved.previous[i]);
  }
  saved.handlersInstalled = true;
  saved.restorePending = 1;
}

void RestoreTerminalNow() {
  if (!saved.restorePending) return;
  // Cleared before writing, so a fatal signal during the restore does not start it over.
  saved.restorePending = 0;
  // The handler may interrupt code that is about to read errno.
  const int callersErrno = errno;
  for (std::size_t done = 0; done < saved.resetLength;) {
    const ssize_t n = write(saved.fd, saved.reset.data() + done, saved.resetLength - done);
    if (n < 0 && errno == EINTR) continue;
    // A wait that times out falls through to the break; the modes are still restored below.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && RoomWithin(saved.fd, RoomWaitMs))
      continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  tcsetattr(saved.fd, TCSANOW, &saved.modes);
  errno = callersErrno;
}

void RemoveTerminalRestore() {
  saved.restorePending = 0;
  if (!saved.handlersInstalled) return;
  saved.handlersInstalled = false;
  for (std::size_t i = 0; i < HandledSignals.size(); ++i) {
    if (saved.installed[i]) sigaction(HandledSignals[i], &saved.previous[i], nullptr);
  }
}

void LeaveSignalToProgram(int signal) {
  const auto* found = std::find(HandledSignals.begin(), HandledSignals.end(), signal);
  if (found != HandledSignals.end()) saved.leftToProgram[found - HandledSignals.begin()] = true;
}

}  // namespace varnel
