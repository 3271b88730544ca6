/*
 * Builds the hover text, in German and UTF-8, for the place under the cursor. The line is split
 * into tokens, and the class of the token found decides where the text comes from: tables for
 * operations, conditions, flags and directives, the token's own characters for numbers and
 * parameters, the surrounding field for operators. Names go through the run's index and symbols
 * instead, so that the text can give a value or an address. Token text is upper-cased first,
 * because the name tables are searched by exact match.
 */
#include "lsp/hover.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "asm/code_word.h"
#include "asm/errors.h"
#include "asm/instruction_names.h"
#include "asm/line_tokens.h"
#include "asm/text.h"
#include "platform/cp437.h"
#include "reference/short_descriptions.h"

namespace varnel::lsp {

using assembler::LineToken;
using assembler::Slot;
using assembler::TokenClass;

namespace {

// For operations and conditions the position in the table is also the code shown; -1 means the
// name isn't in it.
template <std::size_t N>
int IndexOf(const std::array<std::string_view, N>& names, std::string_view name) {
  const auto found = std::find(names.begin(), names.end(), name);
  return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

std::string Hex(std::uint16_t value) {
  return "$" + assembler::HexWord(value);
}

std::string Bits(int low) {
  return "Bits " + std::to_string(low) + "–" + std::to_string(low + 1);
}

std::string WithDescription(std::string head, std::string_view name) {
  const std::string_view description = reference::ShortDescription(name);
  if (!description.empty()) head += "\n" + std::string(description);
  return head;
}

// Indexed by operand group minus one. SlotOf applies the same rules for shortened operand lists,
// so both have to change together.
constexpr std::array<std::string_view, 3> GroupOperands = {
    "Operanden A, B und D; ohne D wird D „=“.",
    "Operanden A und D; mit einem Operanden wird B „-“ und D gleich A, mit zweien wird B „-“ "
    "und D der zweite, mit dreien A, B und D wie geschrieben.",
    "Operanden A und B; mit einem Operanden wird B gleich A und D „=“, mit zweien wird D "
    "„=“, mit dreien A, B und D wie geschrieben.",
};

// Needs a code found in OperationNames, since it directly indexes OperandGroups, and a group from
// 1 to 3 to pick the operand text.
std::string OperationText(std::string_view name, int code) {
  const int group = assembler::OperandGroups[static_cast<std::size_t>(code)];
  return WithDescription(std::string(name) + " – Operation, Code " + std::to_string(code) +
                             " (Bits 0–3 des Befehlsworts), Operandengruppe " +
                             std::to_string(group) + "\n" +
                             std::string(GroupOperands[static_cast<std::size_t>(group - 1)]),
                         name);
}

std::string ConditionText(std::string_view name, int code) {
  // The last condition name stands for no condition and is described by bit 11; the others show
  // their code in the four bits from ConditionShift on.
  if (code == static_cast<int>(assembler::ConditionNames.size()) - 1) {
    return WithDescription(
        std::string(name) + " – keine Bedingung: setzt Bit 11 des Befehlsworts (unbedingt)", name);
  }
  return WithDescription(std::string(name) + " – Bedingung, Code " + std::to_string(code) +
                             " in Bits " + std::to_string(assembler::ConditionShift) + "–" +
                             std::to_string(assembler::ConditionShift + 3) + " des Befehlsworts",
                         name);
}

std::string FlagText(std::string_view name) {
  const bool setsBit = name == assembler::FlagNames[1];
  return WithDescription(std::string(name) + " – Flagauswahl, " +
                             (setsBit ? "setzt Bit 10 des Befehlsworts"
                                      : "Bit 10 des Befehlsworts bleibt 0 (Voreinstellung)"),
                         name);
}

// How an operand is encoded: mode is the number in the slot's two mode bits, and valueWord tells
// whether a word with the value goes with it.
struct OperandForm {
  std::string_view name;
  int mode;
  bool valueWord;
};

// The form of an operand as the encoder takes it, after its prefixes.
OperandForm FormOf(std::string_view text, Slot slot) {
  // The special spellings must come before the general # case. #1 needs no value word in slot A
  // but does in B, where #0 is the built-in constant; D has no immediate form, so a # there ends
  // up as direct. The comparison is by text, so #01 counts as an ordinary immediate.
  if (text == "-") return {"kein Operand", 0, false};
  if (slot == Slot::A && text == "#1") return {"die Konstante 1", 0, false};
  if (slot == Slot::B && text == "#0") return {"die Konstante 0", 0, false};
  if (slot == Slot::D && text == "=") return {"„=“", 1, false};
  if (slot != Slot::D && text.starts_with('#')) return {"unmittelbar", 1, true};
  // The size test keeps front and back from being called on an empty text, which is left when a
  // field holds nothing but prefixes.
  if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
    return {"indirekt (in Klammern)", 3, true};
  }
  return {"direkt", 2, true};
}

std::string OperandText(std::string_view field, Slot slot) {
  static constexpr std::string_view slotNames = "ABD";
  const assembler::SlotBits bits = assembler::BitsOf(slot);
  std::string prefixes;
  // Takes one prefix off the front of the field and notes the number of its bit, 6 for 0x40. A bit
  // of 0 means the slot has no such prefix, and the mark then stays part of the operand.
  const auto take = [&](char mark, std::uint16_t bit) {
    if (bit == 0 || !field.starts_with(mark)) return;
    const int number = std::countr_zero(bit);
    prefixes += std::string(", „") + mark + "“ setzt Bit " + std::to_string(number);
    field.remove_prefix(1);
  };
  // The order matters: in a slot with both prefixes, ~@X yields the two of them, but from @~X only
  // the @ is taken and ~X is left as the operand.
  take('~', bits.Complement);
  take('@', bits.Indirect);
  const OperandForm form = FormOf(field, slot);
  return "Operand " + std::string(1, slotNames[static_cast<std::size_t>(slot)]) + ": " +
         std::string(form.name) + ", Modus " + std::to_string(form.mode) + " in " +
         Bits(bits.ModeShift) + ", " + (form.valueWord ? "mit Wertwort" : "ohne Wertwort") +
         prefixes;
}

// The slot of the n-th of the written operand fields, by the operation's group.
Slot SlotOf(std::size_t n, std::size_t written, int group) {
  // The first field is A in every group. With two fields, the second is D in group 2 and B
  // otherwise; with three, they are A, B and D.
  if (n == 0) return Slot::A;
  if (written >= 3) return n == 1 ? Slot::B : Slot::D;
  return group == 2 ? Slot::D : Slot::B;
}

std::string LocalName(const Occurrence& occurrence, const SourceIndex& index) {
  return std::string(ShownName(occurrence, index));
}

std::string SymbolText(const Occurrence& at, MainRun& run, const SourceIndex& index,
                       Workspace& workspace) {
  const Occurrence* definition = index.definition(at.name);
  if (!definition) {
    return std::string(ShownName(at, index)) + ": " +
           Cp437ToUtf8(assembler::ErrorMessage(at.kind == NameKind::MacroCall
                                                   ? assembler::ErrUnknownCommand
                                                   : assembler::ErrUndefinedLabel));
  }
  const std::string where = DefinedWhere(*definition, index, workspace);
  const std::string shown = LocalName(*definition, index);
  const std::string& scope = index.scope(definition->scope);
  if (definition->kind == NameKind::Macro) {
    const SourceText* text = workspace.text(index.files()[definition->file]);
    std::string line(text ? text->line(text->lineOf(definition->start)) : "");
    // For an empty or blank line the search gives npos, and erase then clears the whole string.
    line.erase(0, line.find_first_not_of(" \t"));
    return "Makro " + shown + "\n" + Cp437ToUtf8(line) + "\n" + where;
  }
  // Answered before the symbol lookup: each expansion of the macro has its own copy of the label,
  // so there is no single address to show.
  if (!scope.empty() && scope.front() == '\x01' && definition->kind == NameKind::LocalLabel) {
    return "Lokales Label " + shown + " im MACRO " + scope.substr(1) +
           ": jeder Aufruf hat sein eigenes\n" + where;
  }
  // Looked up by the definition's full name, not the shown one. The run may have no entry for it,
  // so constants and labels each have a text for that case.
  const auto symbol = run.symbols.find(definition->name);
  if (definition->kind == NameKind::Constant) {
    if (symbol == run.symbols.end()) return "Konstante " + shown + ", Wert unbekannt\n" + where;
    const std::uint16_t value = symbol->second.Value;
    return "Konstante " + shown + " = " + Hex(value) + " (" + std::to_string(value) + ")\n" + where;
  }
  const std::string kind = definition->kind == NameKind::LocalLabel ? "Lokales Label " : "Label ";
  if (symbol == run.symbols.end()) {
    return kind + shown + ", Adresse unbekannt: der letzte Lauf kam nicht bis hierher\n" + where;
  }
  if (symbol->second.InData) {
    return kind + shown + " im Datenbereich, Adresse erst nach einem Lauf ohne Fehler\n" + where;
  }
  return kind + shown + ", Adresse " + Hex(symbol->second.Value) + "\n" + where;
}

// What a % sequence of a macro body stands for in each expansion.
std::string ParameterText(std::string_view text) {
  // HoverAt passes upper-case text, so %c is explained as %C. A lone % gets a blank as its code
  // and ends in the last case.
  const char code = text.size() > 1 ? text[1] : ' ';
  const std::string head = std::string(text) + " – ";
  if (code >= '1' && code <= '9') return head + code + ". Parameter des Aufrufs";
  if (code == '0') return head + "Zahl der Parameter des Aufrufs, als $ und vier Ziffern";
  if (code == 'C') return head + "Bedingung des Aufrufs (sonst die der MACRO-Zeile)";
  if (code == 'F') return head + "Flagauswahl des Aufrufs (sonst die der MACRO-Zeile)";
  return head + "bleibt, wie es steht";
}

std::string NumberText(std::string_view text) {
  const bool hex = text.starts_with('$');
  unsigned long value = 0;
  // The mask keeps the low 16 bits at each step: for 70000 the last step makes 7000 * 10 + 0 =
  // 70000, which is cut to 4464. For hex letters, 0x20 folds the case, so A and a both give 10.
  for (const char ch : text.substr(hex ? 1 : 0)) {
    const unsigned digit =
        ch <= '9' ? static_cast<unsigned>(ch - '0') : static_cast<unsigned>((ch | 0x20) - 'a' + 10);
    value = (value * (hex ? 16 : 10) + digit) & 0xFFFF;
  }
  const auto word = static_cast<std::uint16_t>(value);
  return "Zahl " + Hex(word) + " = " + std::to_string(word);
}

// The texts of the line's tokens that are not about names.
class LineFacts {
 public:
  // Keeps only a view of the line, so the text behind it must outlive this object.
  LineFacts(std::string_view line) : line_(line) {
    assembler::ForEachToken(line, [this](const LineToken& token) { tokens_.push_back(token); });
  }

  const LineToken* tokenAt(std::size_t column) const {
    // Two passes, so that a token starting at the column wins over one ending there. With tokens
    // from 0 to 3 and from 3 to 5, column 3 finds the second; column 5 still finds it too, which
    // lets a cursor right behind a word hit that word.
    for (const LineToken& token : tokens_) {
      if (token.Start <= column && column < token.End) return &token;
    }
    for (const LineToken& token : tokens_) {
      if (token.End == column) return &token;
    }
    return nullptr;
  }

  std::string_view textOf(const LineToken& token) const {
    return line_.substr(token.Start, token.End - token.Start);
  }

  // The operand form of the field an operator character of an instruction lies in.
  std::optional<std::string> operandAt(const LineToken& at) const {
    const auto operation = std::find_if(tokens_.begin(), tokens_.end(), [](const LineToken& t) {
      return t.Class == TokenClass::Operation;
    });
    if (operation == tokens_.end()) return std::nullopt;
    std::vector<std::pair<std::size_t, std::size_t>> fields;  // the operand fields
    std::size_t lastField = operation->Field;
    for (auto token = operation + 1; token != tokens_.end(); ++token) {
      // Each field is taken once, at its first token. lastField moves on before conditions and
      // flags are skipped, so that later tokens of such a field aren't mistaken for an operand.
      if (token->Field == lastField || token->Class == TokenClass::Comment) continue;
      lastField = token->Field;
      if (token->Class == TokenClass::Condition || token->Class == TokenClass::Flag) continue;
      fields.emplace_back(token->FieldStart, token->FieldEnd);
    }
    const auto field = std::find(fields.begin(), fields.end(),
                                 std::pair<std::size_t, std::size_t>(at.FieldStart, at.FieldEnd));
    // The operator belongs to no operand of the operation, so there is no form to describe.
    if (field == fields.end()) return std::nullopt;
    const int code = IndexOf(assembler::OperationNames, UpperName(textOf(*operation)));
    const auto n = static_cast<std::size_t>(field - fields.begin());
    std::string text = UpperName(line_.substr(at.FieldStart, at.FieldEnd - at.FieldStart));
    return OperandText(
        text, SlotOf(n, fields.size(), assembler::OperandGroups[static_cast<std::size_t>(code)]));
  }

 private:
  std::string_view line_;
  std::vector<LineToken> tokens_;
};

}  // namespace

std::string DefinedWhere(const Occurrence& occurrence, const SourceIndex& index,
                         Workspace& workspace) {
  const std::string& file = index.files()[occurrence.file];
  const SourceText* text = workspace.text(file);
  // Lines are counted from zero inside and from one in the text; 0 stands for a file whose text
  // isn't available.
  const std::size_t line = text ? text->lineOf(occurrence.start) + 1 : 0;
  return "Definiert in " + std::filesystem::path(workspace.pathOf(file)).filename().string() +
         ", Zeile " + std::to_string(line);
}

std::optional<HoverText> HoverAt(Analysis& analysis, MainRun& run, Workspace& workspace,
                                 const std::string& path, std::size_t offset) {
  const SourceText* text = workspace.text(path);
  if (!text) return std::nullopt;
  const std::size_t lineStart = text->lineStart(text->lineOf(offset));
  const LineFacts facts(text->line(text->lineOf(offset)));
  const LineToken* token = facts.tokenAt(offset - lineStart);
  if (!token) return std::nullopt;
  const std::string name = UpperName(facts.textOf(*token));
  HoverText hover{lineStart + token->Start, lineStart + token->End, {}};
  switch (token->Class) {
    case TokenClass::Operation:
      hover.text = OperationText(name, IndexOf(assembler::OperationNames, name));
      break;
    case TokenClass::Condition:
      hover.text = ConditionText(name, IndexOf(assembler::ConditionNames, name));
      break;
    case TokenClass::Flag:
      hover.text = FlagText(name);
      break;
    case TokenClass::Directive:
      hover.text = WithDescription(name + " – Direktive", name);
      break;
    case TokenClass::Number:
      hover.text = NumberText(name);
      break;
    case TokenClass::Parameter:
      hover.text = ParameterText(name);
      break;
    case TokenClass::Operator: {
      std::optional<std::string> form = facts.operandAt(*token);
      if (!form) return std::nullopt;
      // The marked range grows from the single operator to its whole field, since the text
      // describes the complete operand.
      hover = {lineStart + token->FieldStart, lineStart + token->FieldEnd, std::move(*form)};
      break;
    }
    default: {
      // Labels and other names: the index is asked by offset in the file, and the occurrence's own
      // bounds replace those of the token.
      const SourceIndex& index = analysis.indexOf(run);
      const Occurrence* at = index.at(index.fileNumber(path), static_cast<std::uint32_t>(offset));
      if (!at) return std::nullopt;
      hover = {at->start, at->end, SymbolText(*at, run, index, workspace)};
    }
  }
  return hover;
}

}  // namespace varnel::lsp
