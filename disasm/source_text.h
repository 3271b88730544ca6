// An object image written as a source in the assembler's own syntax, from which the assembler
// makes the same object file again, byte for byte.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "disasm/object_image.h"

namespace varnel::disassembler {

// Where a fixed-origin image is put when its origin is not given: every image fits there.
constexpr std::uint16_t AssumedOrigin = 0x0100;

struct SourceOptions {
  std::optional<std::uint16_t> origin;  // of a fixed-origin image; not given: AssumedOrigin
  bool addresses = false;               // every line ends in a comment with its address and words
};

// Comments say what the file was; a fixed-origin image begins with ORIGIN, a relocatable one
// ends with its data section (DATA and BW). Code words are instructions where they can be,
// words (DW) elsewhere; the words that the relocation table marks refer to labels, all other
// words are numbers. Lines end in CR LF.
std::string DisassembleSource(const ObjectImage& image, const SourceOptions& options);

}  // namespace varnel::disassembler
