// Assembles arbitrary bytes as a main source file, with the listing finished. The run happens
// in a directory of its own that also holds PART.ASM and DATA.BIN, so that INCLUDE and BLOAD
// find something to read.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "asm/assemble.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path source = WorkDirectory() / "FUZZ.ASM";
  WriteFile(source, std::string_view(reinterpret_cast<const char*>(data), size));
  varnel::SetHeapBudget(VARNEL_HEAP_BYTES);
  varnel::assembler::NullProgress progress;
  varnel::NoKeys keys;
  varnel::assembler::Assemble({source.string(), true}, progress, keys);
  return 0;
}
