// Bounded access to the code image.
#pragma once

#include <cstddef>
#include <cstdint>

#include "asm/state.h"

namespace varnel::assembler {

// Index of an address in CodeImage (address - Origin, modulo 65536).
std::size_t CodeIndex(const AsmState& s, std::uint16_t address);

// Whether count words from the address lie inside the code image.
bool FitsCodeImage(const AsmState& s, std::uint16_t address, std::size_t count);

// Stores the words at the address; error 19 and nothing stored when they do not fit.
bool StoreWords(AsmState& s, std::uint16_t address, const std::uint16_t* words, std::size_t count);

}  // namespace varnel::assembler
