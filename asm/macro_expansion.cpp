#include "asm/macro_expansion.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "asm/instruction_names.h"
#include "asm/text.h"

namespace varnel::assembler {

namespace {

void AppendCut(std::string& line, std::string_view text) {
  line.append(text.substr(0, MaxText - std::min(line.size(), MaxText)));
}

// The text a % sequence stands for; code is the character after the %, upper-cased.
void AppendSubstitution(std::string& line, const MacroRecord& macro, char code) {
  if (code >= '1' && code <= '9') {
    AppendCut(line, macro.Params[code - '1']);
  } else if (code == '0') {
    AppendCut(line, "$" + HexWord(macro.ParamCount));
  } else if (code == 'C') {
    AppendCut(line, ConditionNames[macro.CallCondition - 1]);
  } else if (code == 'F') {
    AppendCut(line, FlagNames[macro.CallFlag - 1]);
  } else {
    const char sequence[] = {'%', code};
    AppendCut(line, std::string_view(sequence, 2));
  }
}

char UpperLetter(char ch) {
  return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}

}  // namespace

void ReadMacroLine(AsmState& s) {
  const MacroRecord& macro = *s.CurrentMacro;
  std::string& line = s.CurrentLine;
  line.assign(ExpansionIndent, ' ');
  const std::string_view body = macro.Body;
  std::size_t& pos = s.MacroReadPos;
  if (pos >= body.size()) {
    EndExpansion(s);
    AppendCut(line, "\r\n");
    return;
  }
  // A body line ends at its line feed even where the 255 characters cut it off.
  const std::size_t lineFeed = body.find('\n', pos);
  const std::size_t end = lineFeed == std::string_view::npos ? body.size() : lineFeed + 1;
  while (pos < end) {
    const std::size_t mark = body.substr(0, end).find('%', pos);
    if (mark == std::string_view::npos) {
      AppendCut(line, body.substr(pos, end - pos));
      pos = end;
      return;
    }
    AppendCut(line, body.substr(pos, mark - pos));
    pos = mark + 1;
    if (pos == body.size()) {  // a % that ends the body stands for itself
      AppendCut(line, "%");
      return;
    }
    const char code = UpperLetter(body[pos++]);
    AppendSubstitution(line, macro, code);
    if (code == '\n') return;  // the % took the line feed along
  }
}

void EndExpansion(AsmState& s) {
  MacroRecord& macro = *s.CurrentMacro;
  s.MacroReadPos = macro.ReturnPos;
  s.CurrentMacro = macro.Caller;
  macro.Caller = nullptr;
}

}  // namespace varnel::assembler
