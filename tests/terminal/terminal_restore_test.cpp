#include <fcntl.h>
#include <gtest/gtest.h>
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

// A child puts the terminal into raw mode under the restore handlers and then
// receives `signal`; the parent checks how it died and what the terminal looks like.
void DieOfSignalInRawMode(const Pty& pty, int signal) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    termios normal;
    tcgetattr(pty.slave, &normal);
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
