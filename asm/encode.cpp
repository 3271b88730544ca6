#include "asm/encode.h"

#include <algorithm>
#include <cstdint>

#include "asm/code_word.h"
#include "asm/deferral.h"
#include "asm/errors.h"
#include "asm/name_table.h"
#include "asm/source.h"

namespace varnel::assembler {

namespace {

constexpr NameTable Operations(OperationNames);
constexpr NameTable Conditions(ConditionNames);
constexpr NameTable Flags(FlagNames);

std::uint16_t& CodeWord(AsmState& s) {
  return s.LineWords[0];
}

// Takes off "~" and then "@"; error 3 for either on a conditional instruction.
std::string_view TakePrefixes(AsmState& s, std::string_view text, const SlotBits& bits) {
  auto take = [&](char mark, std::uint16_t bit) {
    if (text.empty() || text.front() != mark) return;
    if (s.HasCondition) {
      SetError(s, ErrPrefixNotAllowed);
    } else {
      CodeWord(s) |= bit;
      text.remove_prefix(1);
    }
  };
  take('~', bits.Complement);
  if (s.ErrorCode == ErrNone) take('@', bits.Indirect);
  return text;
}

// The form of an operand with a value word, told by its first character: "#" an immediate
// value (not for D), "(" an address in memory, anything else a direct value. No text can
// take a second form (a "#" or "(" is never the start of an expression), so only one is
// evaluated.
struct ValueForm {
  int Mode = 0;  // 0 when the text can have no form
  std::string_view Expression;
};

ValueForm ValueFormOf(std::string_view text, Slot slot) {
  if (text.empty()) return {};
  switch (text.front()) {
    case '#':
      return {slot == Slot::D ? 0 : 1, text.substr(1)};
    case '(':
      return {text.size() >= 2 ? 3 : 0, text.substr(1, text.size() - 2)};
    default:
      return {2, text};
  }
}

// The mode of the operand's form with its value word kept, or 0 when the form does not fit.
// The closing bracket is looked at after the expression, which has then made its names.
int EncodeValueForm(AsmState& s, std::string_view text, Slot slot) {
  const ValueForm form = ValueFormOf(text, slot);
  if (form.Mode == 0 || !EvaluateNextWord(s, form.Expression)) return 0;
  if (form.Mode == 3 && text.back() != ')') return 0;
  KeepNextWord(s, text);
  return form.Mode;
}

// The forms with no value word: "-" for none, the constants "#1" for A and "#0" for B.
bool IsWordlessForm(std::string_view text, Slot slot) {
  return text == "-" || (slot == Slot::A && text == "#1") || (slot == Slot::B && text == "#0");
}

bool EncodeOperand(AsmState& s, std::string_view text, Slot slot) {
  s.Deferred = false;
  if (s.ErrorCode != ErrNone) return false;
  if (IsWordlessForm(text, slot)) return true;
  const SlotBits bits = BitsOf(slot);
  if (slot == Slot::D && text == "=") {
    CodeWord(s) |= 1 << bits.ModeShift;
    return true;
  }
  const int mode = EncodeValueForm(s, text, slot);
  if (mode == 0) {
    SetErrorIfNone(s, ErrParameterExpected);
    return false;
  }
  CodeWord(s) |= mode << bits.ModeShift;
  return s.ErrorCode == ErrNone;
}

bool EncodePrefixedOperand(AsmState& s, std::string_view text, Slot slot) {
  text = TakePrefixes(s, text, BitsOf(slot));
  return EncodeOperand(s, text, slot);
}

struct OperandField {
  std::string_view Text;
  std::int64_t Start = 0;
  std::int64_t End = 0;
};

OperandField ReadOperandField(AsmState& s) {
  OperandField field{NextField(s)};
  field.Start = s.ErrorStart;
  field.End = s.ErrorEnd;
  return field;
}

void PutBackPosition(AsmState& s, const OperandField& field) {
  s.ErrorStart = field.Start;
  s.ErrorEnd = field.End;
}

void TakeGroupOneOperands(AsmState& s) {
  if (!ParseSecondOperand(s, NextField(s))) {
    SetErrorIfNone(s, ErrParameterExpected);
    return;
  }
  const std::string_view destination = NextField(s);
  if (!ParseDestination(s, destination.empty() ? std::string_view("=") : destination)) {
    SetErrorIfNone(s, ErrParameterExpected);
  }
}

// Groups 2 and 3 fill missing operands in from the fields written; an operand refused is shown
// at the field it came from, though both fields were read before either is parsed.
void TakeShortGroupOperands(AsmState& s, int group, std::string_view first) {
  const OperandField second = ReadOperandField(s);
  const OperandField third = ReadOperandField(s);
  // For ROR with the single field ~X, B becomes "-" and D becomes ~X, so the prefix is encoded for
  // A and again for D.
  const GroupOperands texts = SubstituteOperands(group, first, second.Text, third.Text);
  PutBackPosition(s, second);
  if (!ParseSecondOperand(s, texts.Second)) {
    SetErrorIfNone(s, ErrParameterExpected);
    return;
  }
  PutBackPosition(s, third);
  if (!ParseDestination(s, texts.Destination)) SetErrorIfNone(s, ErrParameterExpected);
}

}  // namespace

// The fields ADD, 5 and #3 give the words 0x960, 5 and 3: 0x800 for unconditional, 0x100 for the
// destination "=", 0x40 for B in mode 1 and 0x20 for A in mode 2.
void AssembleInstruction(AsmState& s, std::string_view mnemonic) {
  if (!ParseOperation(s, mnemonic)) {
    SetError(s, ErrUnknownCommand);
    return;
  }
  std::string_view field = NextField(s);
  // A field that is no condition is kept for the next parser, but the call is needed even then: it
  // sets HasCondition and the unconditional bit.
  if (ParseCondition(s, field)) field = NextField(s);
  if (ParseFlags(s, field)) field = NextField(s);
  if (!ParseFirstOperand(s, field)) {
    SetErrorIfNone(s, ErrParameterExpected);
    return;
  }
  const int group = OperandGroup(s);
  if (group == 1) {
    TakeGroupOneOperands(s);
  } else {
    TakeShortGroupOperands(s, group, field);
  }
}

bool ParseOperation(AsmState& s, std::string_view field) {
  const int code = Operations.indexOf(field);
  if (code < 0) return false;
  s.LineWordCount = 1;
  CodeWord(s) = static_cast<std::uint16_t>(code);
  return true;
}

bool ParseCondition(AsmState& s, std::string_view field) {
  const int code = Conditions.indexOf(field);
  s.HasCondition = code >= 0 && code < static_cast<int>(ConditionNames.size()) - 1;
  if (s.HasCondition) {
    CodeWord(s) |= code << ConditionShift;
  } else {
    CodeWord(s) |= UnconditionalBit;
  }
  return code >= 0;
}

bool ParseFlags(AsmState& s, std::string_view field) {
  const int flag = Flags.indexOf(field);
  if (flag == 1) CodeWord(s) |= FlagBit;
  return flag >= 0;
}

bool ParseFirstOperand(AsmState& s, std::string_view field) {
  return EncodePrefixedOperand(s, field, Slot::A);
}

bool ParseSecondOperand(AsmState& s, std::string_view field) {
  return EncodeOperand(s, field, Slot::B);
}

bool ParseDestination(AsmState& s, std::string_view field) {
  return EncodePrefixedOperand(s, field, Slot::D);
}

int OperandGroup(const AsmState& s) {
  return OperandGroups[s.LineWords[0] & OperationMask];
}

GroupOperands SubstituteOperands(int group, std::string_view first, std::string_view second,
                                 std::string_view third) {
  if (!third.empty()) return {second, third};
  switch (group) {
    case 1:
      return {second, "="};
    case 2:
      return {"-", second.empty() ? first : second};
    default:
      return {second.empty() ? first : second, "="};
  }
}

}  // namespace varnel::assembler
