// The object file: the code words high byte first; without ORIGIN a size header and a
// relocation table.
#pragma once

#include "asm/state.h"

namespace varnel::assembler {

void WriteObjectFile(AsmState& s);

}  // namespace varnel::assembler
