// varnel-lsp: the language server. Speaks the Language Server Protocol over standard input and
// output, and checks the sources the editor holds with the assembler itself.
#include <csignal>
#include <iostream>
#include <string_view>

#include "lsp/frames.h"
#include "lsp/server.h"
#include "platform/heap_budget.h"

namespace {

constexpr int ExitUsage = 64;
// Longer messages are skipped: no document of the assembler's comes near.
constexpr std::size_t MaxMessageBytes = 64 << 20;

constexpr std::string_view Usage =
    "Usage: varnel-lsp [--help | --version]\n"
    "The language server for the Varnel assembler: speaks the Language Server Protocol on\n"
    "standard input and output. Diagnostics come from the assembler itself, run on the text\n"
    "the editor holds; nothing is written beside the sources. Messages go to standard error.\n"
    "\n"
    "  -h, --help     show this help\n"
    "  -V, --version  show the version\n"
    "\n"
    "Exit status: 0 after shutdown and exit, 1 when the input ends or exit comes without\n"
    "shutdown, 64 for a wrong command line.\n";

}  // namespace

int main(int argc, char** argv) {
  // Each path through the body returns, so the first argument alone decides: `--help --bogus`
  // prints the help and exits with 0. Without arguments the loop is skipped and the server starts.
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "-h" || argument == "--help") {
      std::cout << Usage;
      return 0;
    }
    if (argument == "-V" || argument == "--version") {
      std::cout << "varnel-lsp " << VARNEL_VERSION << '\n';
      return 0;
    }
    std::cerr << "varnel-lsp: unknown option " << argument << '\n' << Usage;
    return ExitUsage;
  }
  // Has to come before the first input or output on the standard streams; the option branches
  // above have returned by then.
  std::ios::sync_with_stdio(false);
  // A client that closes its end would otherwise kill the process on the next write; ignored, the
  // write fails instead.
  std::signal(SIGPIPE, SIG_IGN);
  varnel::SetHeapBudget(VARNEL_HEAP_BYTES);
  varnel::lsp::FrameReader reader(std::cin, MaxMessageBytes);
  varnel::lsp::Server server(std::cout, std::cerr);
  // Nothing is read after "exit". When the input ends first, ended() is still false and the exit
  // status is 1.
  while (!server.ended()) {
    varnel::lsp::Frame frame = reader.next();
    if (frame.status == varnel::lsp::FrameStatus::End) break;
    if (frame.status == varnel::lsp::FrameStatus::Message) {
      server.receive(frame.body);
    } else {
      // A skipped frame is logged and the loop goes on with the next one.
      server.skipped(frame.status);
    }
  }
  return server.exitStatus();
}
