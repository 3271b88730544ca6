#include "asm/macros.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "asm/encode.h"
#include "asm/errors.h"
#include "asm/lists.h"
#include "asm/source.h"
#include "asm/text.h"

namespace varnel::assembler {

namespace {

constexpr std::uint16_t NoCondition = 17;  // TR
constexpr std::uint16_t HalfFlag = 1;      // HF

// 1-based index of the field in the names, 0 when it is none of them.
template <std::size_t N>
std::uint16_t IndexOf(const std::array<std::string_view, N>& names, std::string_view field) {
  const auto found = std::find(names.begin(), names.end(), field);
  return found == names.end() ? 0 : static_cast<std::uint16_t>(found - names.begin() + 1);
}

// Names are kept cut to 32 characters, and so compared: a long name calls its macro as written.
std::string_view StoredName(std::string_view name) {
  return name.substr(0, MaxName);
}

// Reads lines up to the one whose first field is ENDM (not kept) into body. Error 8 at the
// end of the file (shown there), 19 when the body outgrows its buffer.
bool CollectBody(AsmState& s, std::string& body) {
  for (;;) {
    ReadLine(s);
    const std::string_view field = NextField(s);
    if (s.AtEndOfFile) {
      SetError(s, ErrEndmExpected);
      return false;
    }
    if (field == "ENDM") return true;
    if (body.size() + s.CurrentLine.size() > MaxBodyText) {
      SetError(s, ErrOverflow);
      return false;
    }
    body += s.CurrentLine;
  }
}

// The end of the innermost expansion: reading goes on in its caller's body, or in the file.
void EndExpansion(AsmState& s) {
  MacroRecord& macro = *s.CurrentMacro;
  s.MacroReadPos = macro.ReturnPos;
  s.CurrentMacro = macro.Caller;
  macro.Caller = nullptr;
}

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

void DefineMacro(AsmState& s) {
  if (s.CurrentMacro) {
    SetError(s, ErrMacroInMacro);
    return;
  }
  const std::string_view name = NextField(s);
  if (FindMacro(s, StoredName(name))) {
    SetError(s, ErrDuplicateMacro);
    return;
  }
  MacroRecord* macro = AddMacro(s, name);
  if (!macro) return;
  std::string_view field = NextField(s);
  macro->DefaultCondition = IndexOf(ConditionNames, field);
  if (macro->DefaultCondition == 0) {
    macro->DefaultCondition = NoCondition;
  } else {
    field = NextField(s);
  }
  macro->DefaultFlag = IndexOf(FlagNames, field);
  if (macro->DefaultFlag == 0) macro->DefaultFlag = HalfFlag;

  std::string body;
  if (!CollectBody(s, body)) return;
  if (!ChargeMemory(s, body.size())) {
    SetError(s, ErrOverflow);
    return;
  }
  macro->Body = std::move(body);
  s.CurrentLine.clear();
}

void EndMacro(AsmState& s) {
  if (!s.CurrentMacro) {
    SetError(s, ErrUnexpectedEndm);
    return;
  }
  while (s.CurrentMacro) EndExpansion(s);
}

bool CallMacro(AsmState& s, std::string_view field) {
  MacroRecord* macro = FindMacro(s, StoredName(field));
  if (!macro) return false;
  if (macro->Caller) {
    SetError(s, ErrMacroInMacro);
    return true;
  }
  macro->Caller = s.CurrentMacro;
  macro->ReturnPos = s.MacroReadPos;
  s.MacroReadPos = 0;
  ++macro->ExpansionCount;

  std::string_view next = NextField(s);
  macro->CallCondition = IndexOf(ConditionNames, next);
  if (macro->CallCondition == 0) {
    macro->CallCondition = macro->DefaultCondition;
  } else {
    next = NextField(s);
  }
  macro->CallFlag = IndexOf(FlagNames, next);
  if (macro->CallFlag == 0) {
    macro->CallFlag = macro->DefaultFlag;
  } else {
    next = NextField(s);
  }
  // Locals in parameters belong to the calling text: qualified before the expansion begins.
  macro->ParamCount = 0;
  for (std::string& param : macro->Params) {
    if (!next.empty()) ++macro->ParamCount;
    param = CutText(QualifyLocals(s, next), MaxName);
    next = NextField(s);
  }
  s.CurrentMacro = macro;
  return true;
}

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
  while (pos < body.size()) {
    const auto special = [](char c) { return c == '%' || c == '\n'; };
    const auto stop = static_cast<std::size_t>(
        std::find_if(body.begin() + pos, body.end(), special) - body.begin());
    AppendCut(line, body.substr(pos, stop - pos));
    pos = stop;
    if (pos == body.size()) return;
    char ch = body[pos++];
    if (ch == '%' && pos < body.size()) {
      ch = UpperLetter(body[pos++]);
      AppendSubstitution(line, macro, ch);
    } else {
      AppendCut(line, std::string_view(&ch, 1));
    }
    if (ch == '\n') return;
  }
}

}  // namespace varnel::assembler
