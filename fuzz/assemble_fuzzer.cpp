// Assembles arbitrary bytes as a main source file, with the listing finished. The run happens
// in a directory of its own that also holds PART.ASM and DATA.BIN, so that INCLUDE and BLOAD
// find something to read. Whatever the input, the run gives its whole budget back, leaves no
// temporary file and ends with one of the 23 error codes; a run that does not stops the fuzzer.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "asm/assemble.h"
#include "asm/errors.h"
#include "platform/heap_budget.h"
#include "platform/key_poll.h"

namespace {

void WriteFile(const std::filesystem::path& name, std::string_view bytes) {
  std::ofstream(name, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), std::streamsize(bytes.size()));
}

const std::filesystem::path& WorkDirectory();

void RemoveWorkDirectory() {
  std::filesystem::remove_all(WorkDirectory());
}

std::filesystem::path MakeWorkDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "varnel-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  const std::filesystem::path made = pattern;
  WriteFile(made / "PART.ASM", "PART: ADD #1, #0\r\n.L: DW .L, PART\r\n");
  WriteFile(made / "DATA.BIN", std::string_view("\x12\x34\x56\x78\x9a", 5));
  std::filesystem::current_path(made);
  std::atexit(RemoveWorkDirectory);
  return made;
}

// Made at the first input; the pointer outlives every exit handler.
const std::filesystem::path& WorkDirectory() {
  static const auto* directory = new std::filesystem::path(MakeWorkDirectory());
  return *directory;
}

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "assemble_fuzzer: %s\n", what);
  std::abort();
}

// Only the inputs and the run's own outputs: no temporary of an output is left behind.
bool OnlyInputsAndOutputs() {
  for (const auto& entry : std::filesystem::directory_iterator(WorkDirectory())) {
    const std::string name = entry.path().filename().string();
    if (name != "PART.ASM" && name != "DATA.BIN" && name != "FUZZ.ASM" && name != "FUZZ.LST" &&
        name != "FUZZ.OBJ")
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path source = WorkDirectory() / "FUZZ.ASM";
  WriteFile(source, std::string_view(reinterpret_cast<const char*>(data), size));
  varnel::SetHeapBudget(VARNEL_HEAP_BYTES);
  varnel::assembler::NullProgress progress;
  varnel::NoKeys keys;
  const std::size_t free = varnel::HeapFree();
  const varnel::assembler::AsmOutcome outcome =
      varnel::assembler::Assemble({source.string(), true}, progress, keys);
  Require(varnel::HeapFree() == free, "the run did not give its whole budget back");
  Require(OnlyInputsAndOutputs(), "the run left a file behind");
  Require(outcome.ErrorCode >= varnel::assembler::ErrNone &&
              outcome.ErrorCode < varnel::assembler::ErrorCodeCount,
          "the error code is out of range");
  return 0;
}
