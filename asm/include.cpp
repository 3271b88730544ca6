#include "asm/include.h"

#include <string>

#include "asm/errors.h"
#include "asm/source.h"
#include "asm/text.h"
#include "platform/buffered_file.h"

namespace {

bool CanRead(const std::string& name) {
  varnel::BufferedFile probe;
  return probe.Open(name, varnel::BufferedFile::Mode::Read);
}

}  // namespace

// A file that cannot be read leaves the input where it is, so that the error points at the
// name in the INCLUDE line of the file that holds it; ErrorDetail names the file looked for.
void IncludeFile(AsmState& s) {
  if (s.IncludeReturnPos != 0) {
    SetError(s, ErrCyclicInclude);
    return;
  }
  const std::string name = ForceExtension(std::string(NextField(s)), ".ASM");
  if (!CanRead(name)) {
    SetFileNotFound(s, name);
    return;
  }
  s.CurrentFileName = name;
  s.IncludeReturnPos = s.ReadPos;
  s.SourceStream.Close();
  const bool opened = s.SourceStream.Open(name, varnel::BufferedFile::Mode::Read);
  if (!opened) SetError(s, ErrFileNotFound);
  s.ReadPos = 0;
  s.FileSize = opened ? s.SourceStream.Size() : 0;
}
