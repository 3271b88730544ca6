// varnel-asm: the batch assembler. Assembles one source file as the environment does and prints
// the outcome in one line; the exit status is the run's error code.
#include <signal.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "asm/assemble.h"
#include "asm/text.h"
#include "platform/heap_budget.h"
#include "platform/key_poll.h"
#include "tools/command_line.h"
#include "tools/input_file.h"
#include "tools/run_report.h"
#include "tools/write_failures.h"

namespace {

// Beyond the assembler's error codes (0 to 22).
constexpr int ExitNoInput = 66;
constexpr int ExitOutputFailed = 74;

constexpr std::string_view Usage =
    "Usage: varnel-asm [-l] FILE\n"
    "Assembles FILE (its extension replaced by .ASM) into an object file (.OBJ) and a\n"
    "listing (.LST) beside it, and prints \"Kein Fehler\" or NAME:LINE:COLUMN: message.\n"
    "\n"
    "  -l             finish the listing with final values and the symbol table\n"
    "  -h, --help     show this help\n"
    "  -V, --version  show the version\n"
    "\n"
    "SIGINT, SIGTERM and SIGHUP stop the run like Escape in the environment (error 13).\n"
    "\n"
    "Exit status: the assembler's error code (0 when there was no error), 64 for a wrong\n"
    "command line, 66 when FILE cannot be read, 74 when the result line cannot be written.\n";

struct Options {
  bool listing = false;
  bool help = false;
  bool version = false;
  std::string file;
};

// False, with a message on stderr, when the command line is wrong.
bool ParseOptions(int argc, char** argv, Options& options) {
  // Once set, each option test below is skipped, so a FILE may begin with a dash.
  bool filesOnly = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!filesOnly && arg == "--") {
      filesOnly = true;
    } else if (!filesOnly && arg == "-l") {
      options.listing = true;
    } else if (!filesOnly && (arg == "-h" || arg == "--help")) {
      options.help = true;
    } else if (!filesOnly && (arg == "-V" || arg == "--version")) {
      options.version = true;
    } else if (!filesOnly && arg.size() > 1 && arg[0] == '-') {
      std::cerr << "varnel-asm: unknown option " << arg << "\n";
      return false;
    } else if (options.file.empty()) {
      // A lone "-" also ends up here and is taken as a file name.
      options.file = arg;
    } else {
      std::cerr << "varnel-asm: only one FILE can be assembled\n";
      return false;
    }
  }
  // Help and version need no FILE.
  if (!options.help && !options.version && options.file.empty()) {
    std::cerr << "varnel-asm: no FILE given\n";
    return false;
  }
  return true;
}

// Written by the signal handler and read by the running program, hence the volatile sig_atomic_t.
volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) {
  // The handler only sets the flag, as little else may be done inside one. Nothing clears it
  // again, so a stop request cannot be lost between two polls.
  stopRequested = 1;
}

// SIGINT, SIGTERM and SIGHUP ask the run to stop after its line, as Escape does.
void StopOnSignals() {
  struct sigaction action {};
  action.sa_handler = RequestStop;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

// Carries a signal into the run: the assembler polls this for keys and gets Escape at each poll
// once a stop was requested.
struct SignalKeys : varnel::KeyPoll {
  std::optional<int> pollKey() override {
    if (!stopRequested) return std::nullopt;
    return varnel::KeyEscape;
  }
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  const bool parsed = ParseOptions(argc, argv, options);
  // The parse result goes along with the flags because --help may already be set when a later
  // argument is refused; that still counts as a wrong command line.
  if (const std::optional<int> status =
          AnswerCommandLine({parsed, options.help, options.version}, "varnel-asm", Usage))
    return *status;
  // This name serves the check and its message; Assemble() gets the name as it was typed.
  const std::string source = varnel::assembler::ForceExtension(options.file, ".ASM");
  // Checked before the run so that an unreadable FILE has an exit status of its own, apart from
  // the assembler's error codes.
  if (const std::string reason = UnreadableReason(source); !reason.empty()) {
    std::cerr << "varnel-asm: cannot read " << source << ": " << reason << "\n";
    return ExitNoInput;
  }

  varnel::SetHeapBudget(VARNEL_HEAP_BYTES);
  // Installed only now, so a signal during the checks above still has its usual effect.
  StopOnSignals();
  FailWritesInsteadOfDying();
  varnel::assembler::NullProgress progress;
  SignalKeys keys;
  const varnel::assembler::AsmOutcome outcome =
      varnel::assembler::Assemble({options.file, options.listing}, progress, keys);
  // The flush makes a failed write show up here, where the stream can still be tested; left to the
  // end of the program, it would go unnoticed.
  std::cout << RunReport(outcome) << "\n" << std::flush;
  if (!std::cout) {
    std::cerr << "varnel-asm: cannot write the result line: " << std::strerror(errno) << "\n";
    // This replaces the run's own error code, since the caller did not get the line that explains
    // it.
    return ExitOutputFailed;
  }
  return outcome.ErrorCode;
}
