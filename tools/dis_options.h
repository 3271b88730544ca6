// The command line of varnel-dis.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "disasm/object_image.h"

struct DisOptions {
  std::string file;
  std::string output;  // empty: standard output
  varnel::disassembler::FormChoice form = varnel::disassembler::FormChoice::Guess;
  std::optional<std::uint16_t> origin;  // implies the fixed form
  bool addresses = false;
  bool help = false;
  bool version = false;
};

// False, with a message on stderr, when the command line is wrong. Options may also be written
// as --form=FORM and --origin=ADDR; "--" ends them.
bool ParseDisOptions(int argc, char** argv, DisOptions& options);
