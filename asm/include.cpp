#include "asm/include.h"

#include <string>
#include <utility>

#include "asm/errors.h"
#include "asm/outputs.h"
#include "asm/source.h"
#include "asm/text.h"

namespace varnel::assembler {

// A file that cannot be opened still becomes CurrentFileName, with IncludeReturnPos set: the run
// stops naming the missing file, while the error range is the name in the main file's line.
void IncludeFile(AsmState& s) {
  if (s.IncludeReturnPos != 0) {
    SetError(s, ErrCyclicInclude);
    return;
  }
  std::string name = ForceExtension(std::string(NextField(s)), ".ASM");
  if (RefuseOutputAsInput(s, name)) return;
  s.CurrentFileName = std::move(name);
  s.IncludeReturnPos = s.ReadPos;
  CloseSource(s);
  s.ReadPos = 0;
  s.FileSize = 0;
  if (!OpenSource(s, s.CurrentFileName)) {
    s.IncludeMissing = true;
    SetFileNotFound(s);
  }
}

}  // namespace varnel::assembler
