// An object file read into its parts: the code words and, for a relocatable program, the size
// of its data section and its relocation table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "asm/state.h"

namespace varnel::disassembler {

enum class Form { Relocatable, Fixed };

// The file holds no mark of its form: it is guessed from its sizes unless the user names it.
enum class FormChoice { Guess, Relocatable, Fixed };

struct ObjectImage {
  Form form = Form::Fixed;
  std::vector<std::uint16_t> code;  // from the program's first address on
  // Relocatable: the words of the data section behind the code (the total size less the code
  // size, modulo 65536) and the addresses of the code words that hold addresses, in file order.
  std::uint16_t dataWords = 0;
  std::vector<std::uint16_t> relocations;
};

struct ReadFault {
  std::size_t offset = 0;  // the byte at which the file stops making sense
  std::string reason;
};

struct ObjectReading {
  ObjectImage image;
  std::optional<ReadFault> fault;  // when set, image is empty
};

// The longest object file a program gives: the size header, a full code image and a relocation
// entry for every code word.
constexpr std::size_t MaxObjectBytes = 4 + 4 * assembler::CodeImageWords;

// The bytes of an object file in the form chosen. Guessed, a file is relocatable when its first
// two words (total and code size, the total at least the code size), its length and its
// relocation entries (each the address of a code word, strictly descending as the assembler
// writes them) fit that form; any other file of even length is a fixed-origin image.
ObjectReading ReadObjectImage(std::string_view bytes, FormChoice choice);

}  // namespace varnel::disassembler
