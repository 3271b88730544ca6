// The one-line outcome of an assembly run, as the batch assembler prints it.
#pragma once

#include <string>

#include "asm/assemble.h"

// "Kein Fehler", or NAME:LINE:COLUMN: message and detail at the start of the error range. When
// the range lies in another file than the one the run stopped in (an included file that cannot
// be opened), ": " and the name of that file follow. Message and detail are converted from code
// page 437 to UTF-8; file names are the host's own bytes.
std::string RunReport(const varnel::assembler::AsmOutcome& outcome);

// What follows "NAME:LINE:COLUMN: " in the report of a run with an error.
std::string RunMessage(const varnel::assembler::AsmOutcome& outcome);
