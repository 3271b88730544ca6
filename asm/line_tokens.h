// A source line taken apart as the assembler reads it, for the tools that show or search its
// text: its fields, and inside them the tokens by what they are to the assembler.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace varnel::assembler {

enum class TokenClass : std::uint8_t {
  Comment,
  String,
  Number,
  Label,       // "NAME:" among the leading fields
  LocalLabel,  // ".NAME:" among the leading fields
  Operation,
  Directive,
  Condition,
  Flag,
  Parameter,  // "%1"... inside a macro body
  Call,       // the command field when it is no operation and no directive: a macro or unknown
  Name,       // an operand that is neither number nor local name: a label or constant
  LocalName,  // an operand beginning with "."
  Operator,   // one character between operands: an operator, a prefix or a bracket
};

struct LineToken {
  std::size_t Start = 0, End = 0;  // bytes of the line
  TokenClass Class = TokenClass::Name;
  std::size_t Field = 0;  // the field it lies in, counted from 0 along the line
  std::size_t FieldStart = 0, FieldEnd = 0;
};

// Calls visit for every token of the line in order; every field has at least one. Plain operand
// text between operators that is no token (such as "12AB") is passed as a Name.
void ForEachToken(std::string_view line, const std::function<void(const LineToken&)>& visit);

}  // namespace varnel::assembler
