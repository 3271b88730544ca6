#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "ui/terminal/terminal_restore.h"

namespace varnel::test {
namespace {

constexpr const char* Reset = "<reset>";

struct Pty {
  int master = -1;
  int slave = -1;
  Pty() { EXPECT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0); }
  ~Pty() {
    close(master);
    close(slave);
  }
  std::string drain() const {
    fcntl(master, F_SETFL, O_NONBLOCK);
    std::string out;
    char buffer[256];
    for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;) out.append(buffer, n);
    return out;
  }
};

// In a child that is to die of a signal: no core file; the terminal's normal modes.
termios ReadyToDie(const Pty& pty) {
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  termios normal;
  tcgetattr(pty.slave, &normal);
  return normal;
}

// A child puts the terminal into raw mode under the restore handlers and then
// receives `signal`; the parent checks how it died and what the terminal looks like.
void DieOfSignalInRawMode(const Pty& pty, int signal) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const termios normal = ReadyToDie(pty);
    InstallTerminalRestore(pty.slave, normal, Reset);
    termios raw = normal;
    cfmakeraw(&raw);
    tcsetattr(pty.slave, TCSANOW, &raw);
    std::raise(signal);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "signal " << signal << " did not end the program";
  EXPECT_EQ(WTERMSIG(status), signal);
}

TEST(TerminalRestore, SignalsRestoreModesThenTakeTheirCourse) {
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGSEGV, SIGABRT, SIGFPE}) {
    Pty pty;
    termios before;
    tcgetattr(pty.slave, &before);
    DieOfSignalInRawMode(pty, signal);
    termios after;
    tcgetattr(pty.slave, &after);
    EXPECT_EQ(after.c_lflag & (ICANON | ECHO), before.c_lflag & (ICANON | ECHO))
        << "signal " << signal;
    EXPECT_EQ(pty.drain(), Reset) << "signal " << signal;
  }
}

TEST(TerminalRestore, RestoresOnceAndNotAfterRemoval) {
  Pty pty;
  termios normal;
  tcgetattr(pty.slave, &normal);
  InstallTerminalRestore(pty.slave, normal, Reset);
  RestoreTerminalNow();
  RestoreTerminalNow();
  EXPECT_EQ(pty.drain(), Reset);
  InstallTerminalRestore(pty.slave, normal, Reset);
  RemoveTerminalRestore();
  RestoreTerminalNow();
  EXPECT_EQ(pty.drain(), "");
}

// A terminal left non-blocking whose output is full when the signal comes (a slow line in the
// middle of a frame) still gets the whole reset, as soon as it has room.
TEST(TerminalRestore, AFullNonBlockingTerminalGetsTheWholeReset) {
  Pty pty;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const termios normal = ReadyToDie(pty);
    fcntl(pty.slave, F_SETFL, O_NONBLOCK);
    const std::string filler(4096, 'x');
    while (write(pty.slave, filler.data(), filler.size()) > 0) {
    }
    InstallTerminalRestore(pty.slave, normal, Reset);
    std::raise(SIGTERM);
    _exit(0);
  }
  // The terminal is read only after the signal has come.
  usleep(200 * 1000);
  std::string out;
  char buffer[4096];
  while (out.find(Reset) == std::string::npos) {
    pollfd input{pty.master, POLLIN, 0};
    if (poll(&input, 1, 2000) <= 0) break;
    const ssize_t n = read(pty.master, buffer, sizeof buffer);
    if (n <= 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
  EXPECT_TRUE(out.ends_with(Reset))
      << "the terminal's output ends in '"
      << out.substr(out.size() - std::min<std::size_t>(out.size(), 20)) << "'";
}

// A program that saves its data first keeps its own handler: the restore neither takes the
// signal nor, when removed, puts anything else in its place.
TEST(TerminalRestore, ASignalLeftToTheProgramKeepsItsHandler) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    static volatile std::sig_atomic_t caught = 0;
    struct sigaction own {};
    own.sa_handler = [](int) { caught = 1; };
    sigemptyset(&own.sa_mask);
    sigaction(SIGTERM, &own, nullptr);
    LeaveSignalToProgram(SIGTERM);
    Pty pty;
    termios normal;
    tcgetattr(pty.slave, &normal);
    InstallTerminalRestore(pty.slave, normal, Reset);
    std::raise(SIGTERM);
    const bool handledAndNotRestored = caught == 1 && pty.drain().empty();
    RemoveTerminalRestore();
    struct sigaction now {};
    sigaction(SIGTERM, nullptr, &now);
    _exit(handledAndNotRestored && now.sa_handler == own.sa_handler ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace varnel::test
