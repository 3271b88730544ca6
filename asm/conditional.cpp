#include "asm/conditional.h"

#include <cstdint>
#include <string>

#include "asm/errors.h"
#include "asm/evaluate.h"
#include "asm/source.h"

namespace varnel::assembler {

namespace {

enum class SkipEnd { ElseOrEndif, Endif };

// Reads and drops lines, counting nested IF and ENDIF by the first field of each line, up to
// the line that ends the skipped part (consumed). The end of the file stops the skip with
// error 8 at the place of the directive that began it: a quirk kept from the language's
// definition, which reports a missing ENDIF as "ENDM erwartet".
void SkipLines(AsmState& s, SkipEnd end) {
  const std::int64_t start = s.ErrorStart;
  const std::int64_t stop = s.ErrorEnd;
  std::size_t depth = 1;
  for (;;) {
    ReadLine(s);
    if (s.AtEndOfFile) {
      SetError(s, ErrEndmExpected);
      s.ErrorStart = start;
      s.ErrorEnd = stop;
      return;
    }
    const std::string_view field = NextField(s);
    if (field == "IF") {
      ++depth;
    } else if (field == "ENDIF") {
      if (--depth == 0) return;
    } else if (field == "ELSE" && end == SkipEnd::ElseOrEndif && depth == 1) {
      return;
    }
  }
}

}  // namespace

void IfDirective(AsmState& s) {
  std::uint16_t condition = 0;
  if (!Evaluate(s, NextField(s), condition)) {
    SetError(s, ErrEqualExpected);
  } else if (condition == 0) {
    SkipLines(s, SkipEnd::ElseOrEndif);
  }
  s.CurrentLine.clear();
}

void ElseDirective(AsmState& s) {
  SkipLines(s, SkipEnd::Endif);
  s.CurrentLine.clear();
}

void EndifDirective(AsmState& s) {
  s.CurrentLine.clear();
}

}  // namespace varnel::assembler
