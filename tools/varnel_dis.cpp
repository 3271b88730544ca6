// varnel-dis: the disassembler. Writes an object file as a source from which varnel-asm makes
// the same object file again, byte for byte.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "disasm/object_image.h"
#include "disasm/source_text.h"
#include "platform/file_names.h"
#include "tools/command_line.h"
#include "tools/dis_options.h"
#include "tools/input_file.h"
#include "tools/replaced_output.h"
#include "tools/write_failures.h"

namespace {

using namespace varnel::disassembler;

// The values are the sysexits.h codes for these failures. The Usage text below spells out the same
// numbers, so a change here must be made there too.
constexpr int ExitNoObjectFile = 65;
constexpr int ExitNoInput = 66;
constexpr int ExitNoMemory = 71;
constexpr int ExitOutputFailed = 74;

constexpr std::string_view Usage =
    "Usage: varnel-dis [OPTION]... FILE\n"
    "Writes the object file FILE as a source in the assembler's syntax, from which varnel-asm\n"
    "makes the same object file again, byte for byte: to standard output, or with -o to NAME.\n"
    "\n"
    "  -o NAME        write the source to NAME (put in place only when it is complete)\n"
    "  --form FORM    read FILE as relocatable or fixed (fixed origin) instead of guessing\n"
    "  --origin ADDR  the address of a fixed-origin program (decimal, $hex or 0xhex);\n"
    "                 implies --form fixed\n"
    "  --addresses    end every line with a comment of its address and words\n"
    "  -h, --help     show this help\n"
    "  -V, --version  show the version\n"
    "\n"
    "Exit status: 0 when the source was written, 64 for a wrong command line, 65 when FILE is\n"
    "no object file, 66 when FILE cannot be read, 71 when memory runs out, 74 when the source\n"
    "cannot be written.\n";

// The object file read; the exit status when it could not be.
int ReadObject(const std::string& name, FormChoice form, ObjectImage& image) {
  std::string bytes;
  // Asked before the file is opened for reading, so that a known reason is reported in its own
  // words; a failure of the read itself falls back on errno below.
  if (const std::string reason = UnreadableReason(name); !reason.empty()) {
    std::cerr << "varnel-dis: cannot read " << name << ": " << reason << "\n";
    return ExitNoInput;
  }
  // One byte more than an object file may have is asked for. A longer file then arrives with
  // MaxObjectBytes + 1 bytes and can be told from one that just fits, without reading all of it.
  if (!ReadFileStart(name, MaxObjectBytes + 1, bytes)) {
    std::cerr << "varnel-dis: cannot read " << name << ": " << std::strerror(errno) << "\n";
    return ExitNoInput;
  }
  ObjectReading reading = ReadObjectImage(bytes, form);
  if (reading.fault) {
    std::cerr << "varnel-dis: " << name << ": byte " << reading.fault->offset << ": "
              << reading.fault->reason << "\n";
    return ExitNoObjectFile;
  }
  // The caller's image is assigned here alone, so after a nonzero status it still holds what it
  // held before the call.
  image = std::move(reading.image);
  return 0;
}

int WriteSource(const DisOptions& options, std::string_view text) {
  if (options.output.empty()) {
    // The flush forces the buffered text out before the stream is tested. Without it a full disk
    // or a closed pipe could show up only at exit, after status 0 had been chosen.
    std::cout << text << std::flush;
    if (std::cout) return 0;
    std::cerr << "varnel-dis: cannot write the source: " << std::strerror(errno) << "\n";
    return ExitOutputFailed;
  }
  const std::string output = varnel::ExpandFileName(options.output);
  // An empty reason means that the file was replaced.
  if (const std::string reason = ReplaceFileWith(output, text); !reason.empty()) {
    std::cerr << "varnel-dis: cannot write " << output << ": " << reason << "\n";
    return ExitOutputFailed;
  }
  return 0;
}

int Disassemble(const DisOptions& options) {
  const std::string input = varnel::ExpandFileName(options.file);
  // Both names are expanded before they are compared, so two spellings of one file are caught.
  // This has to come before WriteSource, which would put the source in the object file's place.
  if (!options.output.empty() && varnel::SameFile(input, varnel::ExpandFileName(options.output))) {
    std::cerr << "varnel-dis: the source would replace the object file " << input << "\n";
    return ExitUsage;
  }
  ObjectImage image;
  if (const int status = ReadObject(input, options.form, image); status != 0) return status;
  return WriteSource(options, DisassembleSource(image, {options.origin, options.addresses}));
}

}  // namespace

int main(int argc, char** argv) {
  DisOptions options;
  const bool parsed = ParseDisOptions(argc, argv, options);
  // A status here means that the command line alone settled the run, such as a request for help;
  // otherwise the options are complete and work goes on.
  if (const std::optional<int> status =
          AnswerCommandLine({parsed, options.help, options.version}, "varnel-dis", Usage))
    return *status;
  // Has to precede Disassemble, whose error messages and exit status 74 depend on failed writes
  // returning to it.
  FailWritesInsteadOfDying();
  try {
    return Disassemble(options);
  } catch (const std::bad_alloc&) {
    std::cerr << "varnel-dis: out of memory\n";
    return ExitNoMemory;
  }
}
