// varnel and varnel-rm: the environment. Each argument names a file opened in an editor window
// (its extension replaced by .ASM). The two programs differ only in their memory budget.
#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "ide/ide_application.h"
#include "platform/heap_budget.h"
#include "platform/termination_signal.h"
#include "ui/terminal/terminal_backend.h"
#include "ui/terminal/terminal_restore.h"

namespace {

constexpr int ExitUsage = 64;

void PrintUsage() {
  std::cout << "Usage: " VARNEL_PROGRAM_NAME
               " [FILE]...\n"
               "Opens each FILE (its extension replaced by .ASM) in an editor window of the\n"
               "text-mode environment, the last one in front. Alt-X quits.\n"
               "\n"
               "  -h, --help     show this help\n"
               "  -V, --version  show the version\n"
               "\n"
               "The DOS shell (Datei, DOS-Aufruf) runs COMSPEC, else SHELL, else /bin/sh.\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> files;
  bool filesOnly = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!filesOnly && arg == "--") {
      filesOnly = true;
    } else if (!filesOnly && (arg == "-h" || arg == "--help")) {
      PrintUsage();
      return 0;
    } else if (!filesOnly && (arg == "-V" || arg == "--version")) {
      std::cout << VARNEL_PROGRAM_NAME " " VARNEL_VERSION "\n";
      return 0;
    } else if (!filesOnly && arg.size() > 1 && arg[0] == '-') {
      std::cerr << VARNEL_PROGRAM_NAME ": unknown option " << arg << "\n";
      return ExitUsage;
    } else {
      files.emplace_back(arg);
    }
  }
  varnel::SetHeapBudget(VARNEL_HEAP_BYTES);
  // The environment saves the changed texts before it ends on these.
  varnel::CatchTerminationSignals();
  for (int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) varnel::LeaveSignalToProgram(signal);
  // A write past the file-size limit (a listing, a saved text) then fails with EFBIG and is
  // reported, instead of ending the program with the texts unsaved and the terminal raw.
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    varnel::TerminalBackend backend;
    varnel::IdeApplication app(backend, files);
    // A host allocation that fails outside a command (drawing, say) ends in the same box as
    // one inside it, and the program goes on.
    for (bool done = false; !done;) {
      try {
        app.run();
        done = true;
      } catch (const std::bad_alloc&) {
        app.reportOutOfMemory();
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, VARNEL_PROGRAM_NAME ": %s\n", e.what());
    return 1;
  }
  return 0;
}
