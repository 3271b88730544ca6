// The run's outputs, the listing and the object file: each written through a temporary file and
// put in place when complete; an output that would replace the run's input is refused.
#pragma once

#include <string>

#include "asm/state.h"

namespace varnel::assembler {

// Opens the temporary file of an output and its stream; error 16 with its name when it cannot
// be created, or when it would replace the file the run reads or the run's other output.
bool CreateOutput(AsmState& s, varnel::ReplacingFile& output, varnel::BufferedFile& stream,
                  const std::string& name, const std::string& otherOutput);
// Lets the stream of an output of about `bytes` write behind (BufferedFile::writeBehind) where
// that is worth a thread and the budget has room to spare for its buffers; else it writes as
// it fills.
void WriteBehindWhereRoom(varnel::BufferedFile& stream, std::int64_t bytes);
// True, with error 16 naming the output, when the listing or the object file would replace the
// input file (through a link); the listing is then abandoned, so that the input stays whole.
bool RefuseOutputAsInput(AsmState& s, const std::string& input);
// Closes the stream of an output; a write that failed (a full disk) abandons the output, so that
// the previous file stays, and gives error 16 with its name, unless an error is set already.
void CloseOutput(AsmState& s, varnel::BufferedFile& stream, varnel::ReplacingFile& output,
                 const std::string& name);
// Abandons an output whose writes failed, so that the previous file stays, with error 16 and
// its name unless an error is set already.
void AbandonOutput(AsmState& s, varnel::ReplacingFile& output, const std::string& name);
// Puts a complete output in place of the previous file, unless it was abandoned.
void CommitOutput(AsmState& s, varnel::ReplacingFile& output, const std::string& name);

}  // namespace varnel::assembler
