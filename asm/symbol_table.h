// The listing's symbol table: the labels in name order, two a line, after a separator.
#pragma once

#include "asm/state.h"
#include "asm/symbol_sort.h"

namespace varnel::assembler {

// Appends the separator and the table to the listing stream at its position, with the labels of
// the sort when it was begun; error 19 when the budget has no room for the sort.
void WriteSymbolTable(AsmState& s, SymbolSort& sort);

}  // namespace varnel::assembler
