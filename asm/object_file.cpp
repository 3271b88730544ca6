/*
 * Writes the code image as 16-bit words, with a two-word header before it and the targets of the
 * relocatable fixups after it when Origin is 0.
 */
#include "asm/object_file.h"

#include <algorithm>

#include "asm/outputs.h"
#include "asm/text.h"

namespace varnel::assembler {

namespace {

void WriteWord(varnel::BufferedFile& stream, std::uint16_t word) {
  const std::uint16_t swapped = SwapWord(word);  // the high byte comes first in the file
  stream.writeByte(static_cast<std::uint8_t>(swapped & 0xFF));
  stream.writeByte(static_cast<std::uint8_t>(swapped >> 8));
}

}  // namespace

void WriteObjectFile(AsmState& s) {
  varnel::BufferedFile& stream = s.ObjectStream;
  if (!CreateOutput(s, s.ObjectOutput, stream, s.ObjectFileName, s.ListFileName)) return;
  const bool relocatable = s.Origin == 0;
  if (relocatable) {
    // LocationCounter 0x0100 and DataCounter 0x0020 give the words 0120 and 0100.
    WriteWord(stream, static_cast<std::uint16_t>(s.LocationCounter + s.DataCounter));
    WriteWord(stream, s.LocationCounter);
  }
  // The cast keeps the count right when the counter has wrapped: 0x0000 - 0xFF00 gives 0x0100
  // words. The minimum keeps the loop inside CodeImage.
  const std::size_t words = std::min<std::size_t>(
      static_cast<std::uint16_t>(s.LocationCounter - s.Origin), s.CodeImage.size());
  for (std::size_t i = 0; i < words; ++i) WriteWord(stream, s.CodeImage[i]);
  if (relocatable) {
    for (const FixupRecord& fixup : s.FixupList) {
      if (fixup.Relocatable) WriteWord(stream, fixup.Target);
    }
  }
  CloseOutput(s, stream, s.ObjectOutput, s.ObjectFileName);
  CommitOutput(s, s.ObjectOutput, s.ObjectFileName);
}

}  // namespace varnel::assembler
