#include "asm/macros.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "asm/errors.h"
#include "asm/instruction_names.h"
#include "asm/lists.h"
#include "asm/macro_expansion.h"
#include "asm/memory.h"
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
    param.assign(QualifyLocals(s, next), 0, MaxName);
    next = NextField(s);
  }
  s.CurrentMacro = macro;
  return true;
}

}  // namespace varnel::assembler
