// Feeds arbitrary bytes to the language server as its standard input: the frame reader takes
// them apart, and every message it finds goes to the server, whose answers are dropped. The
// server runs in a directory of its own, so that what a message names stays there.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>

#include "lsp/frames.h"
#include "lsp/server.h"
#include "platform/heap_budget.h"

namespace {

const std::filesystem::path& WorkDirectory();

void RemoveWorkDirectory() {
  std::filesystem::remove_all(WorkDirectory());
}

std::filesystem::path MakeWorkDirectory() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "varnel-lsp-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  std::filesystem::current_path(pattern);
  std::atexit(RemoveWorkDirectory);
  return pattern;
}

// Made at the first input; the pointer outlives every exit handler.
const std::filesystem::path& WorkDirectory() {
  static const auto* directory = new std::filesystem::path(MakeWorkDirectory());
  return *directory;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::filesystem::current_path(WorkDirectory());
  varnel::SetHeapBudget(VARNEL_HEAP_BYTES);
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::ostringstream out, log;
  varnel::lsp::FrameReader reader(in, 1 << 16);
  varnel::lsp::Server server(out, log);
  while (!server.ended()) {
    const varnel::lsp::Frame frame = reader.next();
    if (frame.status == varnel::lsp::FrameStatus::End) break;
    if (frame.status == varnel::lsp::FrameStatus::Message) server.receive(frame.body);
  }
  return 0;
}
