#include "ide/asm_colouring.h"

#include <algorithm>
#include <array>

#include "asm/names.h"
#include "asm/source.h"
#include "ide/asm_file_names.h"

namespace varnel {
namespace {

using assembler::CommandKind;
using assembler::CommandKindOf;
using assembler::IsConditionName;
using assembler::IsFieldChar;
using assembler::IsFlagName;
using assembler::IsSeparator;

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

void Paint(std::span<SyntaxColor> colours, std::size_t from, std::size_t to, SyntaxColor colour) {
  std::fill(colours.begin() + static_cast<std::ptrdiff_t>(from),
            colours.begin() + static_cast<std::ptrdiff_t>(to), colour);
}

// One operand between operators: a number, a local label or a name (plain).
SyntaxColor OperandColour(std::string_view operand) {
  const char first = operand.front();
  if (IsDigit(first)) {
    return std::all_of(operand.begin(), operand.end(), IsDigit) ? SyntaxColor::Number
                                                                : SyntaxColor::Plain;
  }
  if (first == '$') {
    const std::string_view digits = operand.substr(1);
    return !digits.empty() && std::all_of(digits.begin(), digits.end(), IsHexDigit)
               ? SyntaxColor::Number
               : SyntaxColor::Plain;
  }
  return first == '.' ? SyntaxColor::LocalLabel : SyntaxColor::Plain;
}

// The tokens inside an operand field [from, to): strings, macro parameters, operands.
void ColourOperands(std::string_view line, std::size_t from, std::size_t to,
                    std::span<SyntaxColor> colours) {
  for (std::size_t at = from; at < to;) {
    const char ch = line[at];
    if (IsQuote(ch)) {
      std::size_t end = at + 1;
      while (end < to && !IsQuote(line[end])) ++end;
      end = std::min(end + 1, to);
      Paint(colours, at, end, SyntaxColor::String);
      at = end;
    } else if (ch == '%') {
      const std::size_t end = std::min(at + 2, to);
      Paint(colours, at, end, SyntaxColor::Parameter);
      at = end;
    } else if (IsOperandBreak(ch)) {
      ++at;
    } else {
      std::size_t end = at + 1;
      while (end < to && !IsOperandBreak(line[end])) ++end;
      Paint(colours, at, end, OperandColour(line.substr(at, end - at)));
      at = end;
    }
  }
}

enum class Place { Labels, Condition, Flags, Operands };

}  // namespace

void AsmColourer::colourLine(std::string_view line, std::span<SyntaxColor> colours) const {
  std::array<char, MaxNameLength> capitals;
  Place place = Place::Labels;
  std::size_t at = 0;
  for (;;) {
    while (at < line.size() && KindOf(line[at]) == Separator) ++at;
    if (at >= line.size()) return;
    if (line[at] == ';') return Paint(colours, at, line.size(), SyntaxColor::Comment);
    const std::size_t end = FieldEnd(line, at);
    // Any other character outside the fields ends what the assembler reads of the line.
    if (end == at) return;
    const std::string_view text = line.substr(at, end - at);
    const std::string_view field =
        place == Place::Operands ? std::string_view() : Capitals(text, capitals);
    if (place == Place::Labels && text.back() == ':') {
      Paint(colours, at, end, text.front() == '.' ? SyntaxColor::LocalLabel : SyntaxColor::Label);
    } else if (place == Place::Labels) {
      const CommandKind kind = CommandKindOf(field);
      if (kind == CommandKind::None) {
        place = Place::Operands;
      } else {
        Paint(colours, at, end,
              kind == CommandKind::Operation ? SyntaxColor::Keyword : SyntaxColor::Directive);
        place = kind == CommandKind::Operation ? Place::Condition : Place::Operands;
      }
    } else if (place == Place::Condition && IsConditionName(field)) {
      Paint(colours, at, end, SyntaxColor::Condition);
      place = Place::Flags;
    } else if (place != Place::Operands && IsFlagName(field)) {
      Paint(colours, at, end, SyntaxColor::Condition);
      place = Place::Operands;
    } else {
      ColourOperands(line, at, end, colours);
      place = Place::Operands;
    }
    at = end;
  }
}

const LineColourer* ColourerForFile(const std::string& fileName) {
  static const AsmColourer colourer;
  return IsAsmSourceName(fileName) ? &colourer : nullptr;
}

}  // namespace varnel
