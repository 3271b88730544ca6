// Include files: one level, switched to by the directive, left by the run between lines.
#pragma once

#include "asm/state.h"

namespace varnel::assembler {

// INCLUDE name: the input goes on in name.ASM; refused while an included file is read.
void IncludeFile(AsmState& s);

}  // namespace varnel::assembler
