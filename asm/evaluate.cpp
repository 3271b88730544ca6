// Both evaluators share one grammar: no precedence, no parentheses; the text is cut at its
// first operator (never the first character) and each half is evaluated on its own, so a
// chain groups from the right. The chain is walked iteratively: all operands from left to
// right (a failing one ends the walk), then the operators from right to left.

#include "asm/evaluate.h"

#include <array>

#include "asm/errors.h"
#include "asm/lists.h"
#include "asm/text.h"

namespace varnel::assembler {

namespace {

// A 255-character text holds at most 127 operators.
constexpr std::size_t MaxOperands = MaxText / 2 + 1;

struct Evaluation {
  AsmState& State;
  FixupRecord* Fixup;  // the record under resolution; nullptr while lines are read
};

// The operators of both evaluators: the comparisons count only while lines are read.
struct Operators {
  std::array<bool, 256> Arithmetic{};
  std::array<bool, 256> WithComparisons{};
};

constexpr Operators OperatorTables = [] {
  Operators tables;
  for (unsigned char ch : std::string_view("&*+-/\\|")) {
    tables.Arithmetic[ch] = tables.WithComparisons[ch] = true;
  }
  for (unsigned char ch : std::string_view("<=>")) tables.WithComparisons[ch] = true;
  return tables;
}();

const std::array<bool, 256>& OperatorsOf(const Evaluation& e) {
  return e.Fixup == nullptr ? OperatorTables.WithComparisons : OperatorTables.Arithmetic;
}

bool IsDigit(char ch) {
  return ch >= '0' && ch <= '9';
}

bool IsNameStart(unsigned char ch) {
  return (ch >= 'A' && ch <= 'Z') || ch == 142 || ch == 153 || ch == 154;  // Ä Ö Ü
}

// The digits from start on as a number; the position past them. The number is kept apart from
// value while the digits are read (a write through value could change the text, for all the
// compiler knows), and cut to 16 bits once: the same as cutting it at every digit.
std::size_t ReadDecimal(std::string_view text, std::size_t start, std::uint16_t& value) {
  unsigned number = 0;
  for (; start < text.size() && IsDigit(text[start]); ++start) {
    number = number * 10 + static_cast<unsigned>(text[start] - '0');
  }
  value = static_cast<std::uint16_t>(number);
  return start;
}

bool Hexadecimal(std::string_view digits, std::uint16_t& value) {
  unsigned number = value;
  for (char ch : digits) {
    int digit;
    if (IsDigit(ch)) {
      digit = ch - '0';
    } else if (ch >= 'A' && ch <= 'F') {
      digit = ch - 'A' + 10;
    } else {
      return false;
    }
    number = number * 16 + static_cast<unsigned>(digit);
  }
  value = static_cast<std::uint16_t>(number);
  return true;
}

// "*", a name or a local name while the data section is open.
bool RefusedInData(Evaluation& e) {
  if (e.Fixup != nullptr || !e.State.InDataSection) return false;
  SetError(e.State, ErrUnknownCommand);
  return true;
}

void Location(Evaluation& e, std::uint16_t& value) {
  if (e.Fixup != nullptr) {
    value = e.Fixup->Address;
    e.Fixup->Relocatable = true;
  } else if (!RefusedInData(e)) {
    value = e.State.LocationCounter;
    e.State.Deferred = true;
  }
}

void Name(Evaluation& e, std::string_view name, std::uint16_t& value) {
  if (RefusedInData(e)) return;
  if (LabelRecord* label = FindLabel(e.State, name)) {
    value = label->Value;
    if (label->IsAddress) {
      if (e.Fixup != nullptr) {
        e.Fixup->Relocatable = true;
      } else {
        e.State.Deferred = true;
      }
    }
    return;
  }
  if (e.Fixup != nullptr) return;  // still undefined after the last line: 0
  if (LabelRecord* label = AddLabel(e.State, name)) {
    label->IsAddress = true;
    e.State.Deferred = true;
  }
}

void LocalName(Evaluation& e, std::string_view name, std::uint16_t& value) {
  if (RefusedInData(e)) return;
  e.State.Deferred = true;
  std::optional<std::string> qualified = QualifyName(e.State, name);
  if (!qualified) {
    SetError(e.State, ErrNoLocalLabel);
  } else if (LabelRecord* label = FindLabel(e.State, *qualified)) {
    value = label->Value;
  } else {
    AddLabel(e.State, *qualified);
  }
}

// One operand: a text without operators after its first character.
bool Operand(Evaluation& e, std::string_view text, std::uint16_t& value) {
  value = 0;
  std::size_t complements = 0;
  while (complements < text.size() && text[complements] == '!') ++complements;
  text.remove_prefix(complements);
  if (text.empty()) return false;
  const unsigned char first = text.front();
  if (IsDigit(first)) {
    if (ReadDecimal(text, 0, value) != text.size()) return false;
  } else if (first == '$') {
    if (!Hexadecimal(text.substr(1), value)) return false;
  } else if (first == '*') {
    Location(e, value);
  } else if (IsNameStart(first)) {
    Name(e, text, value);
  } else if (first == '.' && e.Fixup == nullptr) {
    LocalName(e, text, value);
  } else {
    return false;
  }
  if (complements % 2 == 1) value = static_cast<std::uint16_t>(~value);
  return true;
}

std::uint16_t Apply(Evaluation& e, char op, std::uint16_t left, std::uint16_t right) {
  switch (op) {
    case '+':
      return static_cast<std::uint16_t>(left + right);
    case '-':
      return static_cast<std::uint16_t>(left - right);
    case '*':
      return static_cast<std::uint16_t>(static_cast<unsigned>(left) * right);
    case '/':
    case '\\':
      // A quirk kept from the language's definition: division by zero reports 20 ("Equal
      // erwartet"), not 18 ("Division durch Null"), which nothing reports.
      if (right == 0) {
        SetError(e.State, ErrEqualExpected);
        return 0;
      }
      return op == '/' ? left / right : left % right;
    case '&':
      return left & right;
    case '|':
      return left | right;
    case '=':
      return left == right;
    case '<':
      return left < right;
    default:  // '>'
      return left > right;
  }
}

bool Chain(Evaluation& e, std::string_view text, std::uint16_t& value) {
  value = 0;
  text = text.substr(0, MaxText);
  std::array<std::uint16_t, MaxOperands> operands;
  std::array<char, MaxOperands> operators;
  const std::array<bool, 256>& isOperator = OperatorsOf(e);
  std::size_t last = 0;  // index of the last operand
  std::size_t start = 0;
  for (;;) {
    if (start >= text.size()) return false;  // an empty half
    std::size_t end = start + 1;
    if (IsDigit(text[start])) {  // the common number: read while its end is looked for
      end = ReadDecimal(text, start, operands[last]);
      if (end < text.size() && !isOperator[static_cast<unsigned char>(text[end])]) return false;
    } else {
      while (end < text.size() && !isOperator[static_cast<unsigned char>(text[end])]) ++end;
      if (!Operand(e, text.substr(start, end - start), operands[last])) return false;
    }
    if (end == text.size()) break;
    operators[last++] = text[end];
    start = end + 1;
  }
  std::uint16_t result = operands[last];
  for (std::size_t i = last; i-- > 0;) result = Apply(e, operators[i], operands[i], result);
  value = result;
  return true;
}

// The digits from at on, up to end, as a number not yet cut to 16 bits; at moves past them.
unsigned ReadDigits(const char*& at, const char* end) {
  unsigned number = 0;
  for (unsigned digit; at != end && (digit = static_cast<unsigned char>(*at) - unsigned{'0'}) < 10;
       ++at) {
    number = number * 10 + digit;
  }
  return number;
}

// The most common operands, a number or the sum or difference of two, as Chain would give
// them but without its walk; false for any other text, which Chain then evaluates. Both
// evaluators read these alike, and no name is looked at.
bool NumberOrSum(std::string_view text, std::uint16_t& value) {
  text = text.substr(0, MaxText);
  const char* at = text.data();
  const char* const end = at + text.size();
  if (at == end || !IsDigit(*at)) return false;
  const unsigned left = ReadDigits(at, end);
  unsigned result = left;
  if (at != end) {
    const char op = *at++;
    if ((op != '+' && op != '-') || at == end || !IsDigit(*at)) return false;
    const unsigned right = ReadDigits(at, end);
    if (at != end) return false;
    result = op == '+' ? left + right : left - right;
  }
  value = static_cast<std::uint16_t>(result);
  return true;
}

}  // namespace

bool Evaluate(AsmState& s, std::string_view text, std::uint16_t& value) {
  if (NumberOrSum(text, value)) return true;
  Evaluation e{s, nullptr};
  return Chain(e, text, value);
}

bool EvaluateDeferred(AsmState& s, std::string_view text, FixupRecord& fixup,
                      std::uint16_t& value) {
  if (NumberOrSum(text, value)) return true;
  Evaluation e{s, &fixup};
  return Chain(e, text, value);
}

}  // namespace varnel::assembler
