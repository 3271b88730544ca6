#include "asm/directives.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "asm/code_image.h"
#include "asm/conditional.h"
#include "asm/deferral.h"
#include "asm/errors.h"
#include "asm/evaluate.h"
#include "asm/include.h"
#include "asm/lists.h"
#include "asm/macros.h"
#include "asm/name_table.h"
#include "asm/outputs.h"
#include "asm/source.h"
#include "platform/buffered_file.h"
#include "platform/file_names.h"

namespace varnel::assembler {

namespace {

// A field between double quotes (a lone double quote counts as an empty one).
bool IsString(std::string_view field) {
  return !field.empty() && field.front() == '"' && field.back() == '"';
}

std::string_view StringBytes(std::string_view field) {
  return field.size() < 2 ? std::string_view() : field.substr(1, field.size() - 2);
}

// Appends a word to LineWords; error 19 when the line is full.
void AppendWord(AsmState& s, std::uint16_t word) {
  if (s.LineWordCount >= MaxLineWords) {
    SetError(s, ErrOverflow);
    return;
  }
  s.LineWords[s.LineWordCount++] = word;
}

// Stores a word at LocationCounter in the code image and moves on; false when it has no place.
bool StoreNextWord(AsmState& s, std::uint16_t word) {
  if (!StoreWords(s, s.LocationCounter, &word, 1)) return false;
  ++s.LocationCounter;
  return true;
}

void OpenData(AsmState& s) {
  s.InDataSection = true;
  s.CurrentLine.clear();
}

// Bytes packed two to a word, high half first, the half switching across fields.
void DefineBytes(AsmState& s) {
  bool high = true;
  const auto pack = [&](std::uint8_t byte) {
    if (high) {
      AppendWord(s, static_cast<std::uint16_t>(byte << 8));
    } else if (s.LineWordCount > 0) {
      s.LineWords[s.LineWordCount - 1] |= byte;
    }
    high = !high;
  };
  for (std::string_view field = NextField(s); !field.empty(); field = NextField(s)) {
    if (IsString(field)) {
      for (char ch : StringBytes(field)) pack(static_cast<std::uint8_t>(ch));
      continue;
    }
    s.Deferred = false;
    std::uint16_t value = 0;
    if (!Evaluate(s, field, value) || s.Deferred || value > 255) {
      SetError(s, ErrParameterExpected);
      continue;
    }
    pack(static_cast<std::uint8_t>(value));
  }
}

// Words; a value that is not final yet gets a fixup on its own word.
void DefineWords(AsmState& s) {
  for (std::string_view field = NextField(s); !field.empty(); field = NextField(s)) {
    if (IsString(field)) {
      for (char ch : StringBytes(field)) AppendWord(s, static_cast<std::uint8_t>(ch));
    } else if (!EvaluateOperandWord(s, field, field)) {
      SetError(s, ErrParameterExpected);
    }
  }
}

// ORIGIN: only forward; the first one sets the base of the code image. Words already placed
// would lie below that base, so a first ORIGIN after them is refused like a backward one.
void SetOrigin(AsmState& s) {
  std::uint16_t value = 0;
  if (!Evaluate(s, NextField(s), value)) {
    SetError(s, ErrParameterExpected);
    return;
  }
  if (value <= s.LocationCounter || (s.Origin == 0 && s.LocationCounter != 0)) {
    SetError(s, ErrBackwardOrigin);
    return;
  }
  s.LocationCounter = value;
  if (s.Origin == 0) s.Origin = value;
}

// A file of 16-bit words, high byte first, into the code image at LocationCounter; a last odd
// byte is dropped. A file that cannot be opened is error 16 at its name in the line.
void LoadBinary(AsmState& s) {
  const std::string name = varnel::ExpandFileName(std::string(NextField(s)));
  if (RefuseOutputAsInput(s, name)) return;
  varnel::BufferedFile file;
  if (!file.open(name, varnel::BufferedFile::Mode::Read)) {
    SetFileNotFound(s);
    return;
  }
  for (;;) {
    const int high = file.readByte();
    const int low = high < 0 ? -1 : file.readByte();
    if (low < 0 || !StoreNextWord(s, static_cast<std::uint16_t>(high << 8 | low))) break;
  }
}

// EQU name value: the value is taken at once, whatever it depends on.
void DefineEqu(AsmState& s) {
  const LabelName name(NextField(s));
  s.LabelList.Oldest.prefetch(name);
  const std::string_view valueField = NextField(s);
  LabelRecord* record = DefineConstant(s, name);
  if (!record) return;
  std::uint16_t value = 0;
  if (!Evaluate(s, valueField, value)) SetError(s, ErrParameterExpected);
  record->Value = value;
}

void ListOn(AsmState& s) {
  ++s.ListLevel;
  s.CurrentLine.clear();
}

void ListOff(AsmState& s) {
  --s.ListLevel;
  s.CurrentLine.clear();
}

void StopWithError(AsmState& s) {
  SetError(s, ErrWrongParameterCount);
}

struct Directive {
  std::string_view Name;
  void (*Run)(AsmState&);
};

constexpr std::array<Directive, 16> Directives = {{
    {"BLOAD", LoadBinary},
    {"DATA", OpenData},
    {"DB", DefineBytes},
    {"BW", BlockWords},
    {"DW", DefineWords},
    {"ENDM", EndMacro},
    {"EQU", DefineEqu},
    {"IF", IfDirective},
    {"ELSE", ElseDirective},
    {"ENDIF", EndifDirective},
    {"INCLUDE", IncludeFile},
    {"LIST", ListOn},
    {"NOLIST", ListOff},
    {"MACRO", DefineMacro},
    {"ORIGIN", SetOrigin},
    {"ERROR", StopWithError},
}};

constexpr NameTable DirectiveTable([] {
  std::array<std::string_view, Directives.size()> names{};
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = Directives[i].Name;
  return names;
}());

const Directive* FindDirective(std::string_view field) {
  const int index = DirectiveTable.indexOf(field);
  return index < 0 ? nullptr : &Directives[static_cast<std::size_t>(index)];
}

}  // namespace

std::vector<std::string_view> DirectiveNames() {
  std::vector<std::string_view> names;
  for (const Directive& directive : Directives) names.push_back(directive.Name);
  names.push_back(CodeSectionName);
  return names;
}

bool IsDirectiveName(std::string_view field) {
  return FindDirective(field) != nullptr;
}

bool DispatchDirective(AsmState& s, std::string_view field) {
  const Directive* directive = FindDirective(field);
  if (directive) directive->Run(s);
  return directive != nullptr;
}

void BlockWords(AsmState& s) {
  s.Deferred = false;
  std::uint16_t count = 0;
  if (!Evaluate(s, NextField(s), count)) {
    SetError(s, ErrParameterExpected);
    return;
  }
  const std::string_view fillField = NextField(s);
  if (s.InDataSection) {
    if (fillField.empty()) {
      s.DataCounter += count;
    } else {
      SetError(s, ErrWrongParameterCount);
    }
    return;
  }
  std::uint16_t fill = 0;
  if (!fillField.empty() && !Evaluate(s, fillField, fill)) fill = 0;
  for (std::uint16_t i = 0; i < count; ++i) {
    if (!StoreNextWord(s, fill)) break;
  }
}

}  // namespace varnel::assembler
