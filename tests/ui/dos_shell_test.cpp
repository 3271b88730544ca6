// The DOS shell's command processor: which one runs, and Ctrl-C in it leaves the program alone.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/termination_signal.h"
#include "tests/support/scratch_directory.h"
#include "ui/core/dos_shell.h"

namespace varnel::test {
namespace {

// Sets an environment variable for the test's time (null: unset).
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    set(value);
  }
  ~ScopedVariable() { set(old_ ? old_->c_str() : nullptr); }
  void set(const char* value) { value ? setenv(name_, value, 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DosShell, ComspecComesFirstThenShellThenBinSh) {
  ScopedVariable comspec("COMSPEC", nullptr);
  ScopedVariable shell("SHELL", nullptr);
  struct Case {
    const char* comspec;
    const char* shell;
    const char* expected;
  };
  for (const Case& c :
       {Case{"/x/cmd", "/bin/bash", "/x/cmd"}, Case{nullptr, "/bin/bash", "/bin/bash"},
        Case{"", "", "/bin/sh"}, Case{nullptr, nullptr, "/bin/sh"}}) {
    comspec.set(c.comspec);
    shell.set(c.shell);
    EXPECT_EQ(CommandProcessor(), c.expected);
  }
}

// The terminal sends Ctrl-C to its whole foreground process group: the program waiting for the
// command processor must live on, and the processor gets it with its default action.
TEST(DosShell, AnInterruptWhileItRunsEndsOnlyTheCommandProcessor) {
  ScratchDirectory dir;
  const std::string script = dir.file("shell", "#!/bin/sh\nkill -INT 0\nsleep 5\nexit 0\n");
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setpgid(0, 0);  // a group of its own, like a terminal's foreground job
    setenv("COMSPEC", script.c_str(), 1);
    const bool ran = RunCommandProcessor();
    struct sigaction now {};
    sigaction(SIGINT, nullptr, &now);
    _exit(ran && now.sa_handler == SIG_DFL ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the program died of signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A signal that ends the program must not wait for the user to leave the command processor: the
// processor is hung up, and the signal stays for the program to save its texts and end.
TEST(DosShell, ASignalThatEndsTheProgramHangsTheCommandProcessorUp) {
  ScratchDirectory dir;
  const std::string marker = dir.at("hung-up");
  const std::string script = dir.file("shell", "#!/bin/sh\ntrap 'echo > " + marker +
                                                   "; kill $!; exit 0' HUP\nkill -TERM $PPID\n"
                                                   "sleep 30 & wait\nexit 0\n");
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    CatchTerminationSignals();
    setenv("COMSPEC", script.c_str(), 1);
    const bool ran = RunCommandProcessor();
    _exit(ran && TakeTerminationSignal() == SIGTERM ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the program died of signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(std::filesystem::exists(marker));
}

}  // namespace
}  // namespace varnel::test
