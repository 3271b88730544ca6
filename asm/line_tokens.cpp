#include "asm/line_tokens.h"

#include <algorithm>
#include <array>

#include "asm/names.h"
#include "asm/source.h"

namespace varnel::assembler {
namespace {

bool IsQuote(char ch) {
  return ch == '"' || ch == '\'';
}

char Capital(char ch) {
  return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}

bool IsDigit(char ch) {
  return ch >= '0' && ch <= '9';
}

bool IsHexDigit(char ch) {
  const char c = Capital(ch);
  return IsDigit(c) || (c >= 'A' && c <= 'F');
}

// Characters that split an operand field into operands: the operators, the prefixes, the
// quotes and the macro parameter mark.
constexpr std::array<bool, 256> OperandBreaks = [] {
  std::array<bool, 256> breaks{};
  for (unsigned char ch : std::string_view("+-*/\\&|=<>#()@~!%\"'")) breaks[ch] = true;
  return breaks;
}();

bool IsOperandBreak(char ch) {
  return OperandBreaks[static_cast<unsigned char>(ch)];
}

enum CharKind : std::uint8_t { Other, FieldChar, Separator };

// The assembler's character classes in one table (its own tables are constant, ready before
// this one is made).
const std::array<CharKind, 256> CharKinds = [] {
  std::array<CharKind, 256> table{};
  for (int ch = 0; ch < 256; ++ch) {
    const auto c = static_cast<unsigned char>(ch);
    table[ch] = IsFieldChar(c) ? FieldChar : IsSeparator(c) ? Separator : Other;
  }
  return table;
}();

CharKind KindOf(char ch) {
  return CharKinds[static_cast<unsigned char>(ch)];
}

// The end of the field that starts at `at`, as the field splitter finds it: field characters,
// and separators while a quote is open.
std::size_t FieldEnd(std::string_view line, std::size_t at) {
  bool quoted = false;
  for (; at < line.size(); ++at) {
    const CharKind kind = KindOf(line[at]);
    if (kind != FieldChar && !(quoted && kind == Separator)) break;
    if (IsQuote(line[at])) quoted = !quoted;
  }
  return at;
}

// Longer than any name the assembler knows: compared to none.
constexpr std::size_t MaxNameLength = 8;

// A field upper-cased as the assembler compares it, empty when it is too long to be a name.
std::string_view Capitals(std::string_view field, std::array<char, MaxNameLength>& buffer) {
  if (field.size() > buffer.size()) return {};
  std::transform(field.begin(), field.end(), buffer.begin(), Capital);
  return {buffer.data(), field.size()};
}

// One operand between operators: a number, a local name or a name.
TokenClass OperandClass(std::string_view operand) {
  const char first = operand.front();
  if (IsDigit(first)) {
    return std::all_of(operand.begin(), operand.end(), IsDigit) ? TokenClass::Number
                                                                : TokenClass::Name;
  }
  if (first == '$') {
    const std::string_view digits = operand.substr(1);
    return !digits.empty() && std::all_of(digits.begin(), digits.end(), IsHexDigit)
               ? TokenClass::Number
               : TokenClass::Name;
  }
  return first == '.' ? TokenClass::LocalName : TokenClass::Name;
}

class Splitter {
 public:
  Splitter(std::string_view line, const std::function<void(const LineToken&)>& visit)
      : line_(line), visit_(visit) {}

  void run();

 private:
  enum class Place { Labels, Condition, Flags, Operands };

  void emit(std::size_t start, std::size_t end, TokenClass tokenClass) {
    visit_({start, end, tokenClass, field_, fieldStart_, fieldEnd_});
  }
  void operands();
  void leadingField(std::string_view text);

  std::string_view line_;
  const std::function<void(const LineToken&)>& visit_;
  std::size_t field_ = 0, fieldStart_ = 0, fieldEnd_ = 0;
  Place place_ = Place::Labels;
};

// The tokens inside the current operand field: strings, macro parameters, operands.
void Splitter::operands() {
  const std::size_t to = fieldEnd_;
  for (std::size_t at = fieldStart_; at < to;) {
    const char ch = line_[at];
    if (IsQuote(ch)) {
      std::size_t end = at + 1;
      while (end < to && !IsQuote(line_[end])) ++end;
      end = std::min(end + 1, to);
      emit(at, end, TokenClass::String);
      at = end;
    } else if (ch == '%') {
      const std::size_t end = std::min(at + 2, to);
      emit(at, end, TokenClass::Parameter);
      at = end;
    } else if (IsOperandBreak(ch)) {
      emit(at, at + 1, TokenClass::Operator);
      ++at;
    } else {
      std::size_t end = at + 1;
      while (end < to && !IsOperandBreak(line_[end])) ++end;
      emit(at, end, OperandClass(line_.substr(at, end - at)));
      at = end;
    }
  }
}

// A field before the operands: labels, the command, the condition and the flag selector.
void Splitter::leadingField(std::string_view text) {
  std::array<char, MaxNameLength> capitals;
  const std::string_view field = Capitals(text, capitals);
  if (place_ == Place::Labels && text.back() == ':') {
    emit(fieldStart_, fieldEnd_, text.front() == '.' ? TokenClass::LocalLabel : TokenClass::Label);
  } else if (place_ == Place::Labels) {
    const CommandKind kind = CommandKindOf(field);
    if (kind == CommandKind::None) {
      emit(fieldStart_, fieldEnd_, TokenClass::Call);
      place_ = Place::Operands;
    } else {
      emit(fieldStart_, fieldEnd_,
           kind == CommandKind::Operation ? TokenClass::Operation : TokenClass::Directive);
      place_ = kind == CommandKind::Operation ? Place::Condition : Place::Operands;
    }
  } else if (place_ == Place::Condition && IsConditionName(field)) {
    emit(fieldStart_, fieldEnd_, TokenClass::Condition);
    place_ = Place::Flags;
  } else if (IsFlagName(field)) {
    emit(fieldStart_, fieldEnd_, TokenClass::Flag);
    place_ = Place::Operands;
  } else {
    operands();
    place_ = Place::Operands;
  }
}

void Splitter::run() {
  for (std::size_t at = 0;; ++field_) {
    while (at < line_.size() && KindOf(line_[at]) == Separator) ++at;
    if (at >= line_.size()) return;
    fieldStart_ = at;
    if (line_[at] == ';') {
      fieldEnd_ = line_.size();
      return emit(at, line_.size(), TokenClass::Comment);
    }
    fieldEnd_ = FieldEnd(line_, at);
    // Any other character outside the fields ends what the assembler reads of the line.
    if (fieldEnd_ == at) return;
    if (place_ == Place::Operands) {
      operands();
    } else {
      leadingField(line_.substr(at, fieldEnd_ - at));
    }
    at = fieldEnd_;
  }
}

}  // namespace

void ForEachToken(std::string_view line, const std::function<void(const LineToken&)>& visit) {
  Splitter(line, visit).run();
}

}  // namespace varnel::assembler
