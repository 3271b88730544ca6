// The object file: the code words high byte first; without ORIGIN a size header and a
// relocation table.
#pragma once

#include "asm/state.h"

void WriteObjectFile(AsmState& s);
