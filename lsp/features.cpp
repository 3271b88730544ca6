/*
 * Turns the index of a run and the tokens of a line into the protocol's JSON answers. Questions
 * about names first find the run that covers the file and the file's number in that run's index,
 * then look occurrences up by offset and turn them back into file locations. Completion uses both
 * sources: the tokens of the current line decide what the cursor's field is for, and the index
 * supplies the names known there. Semantic tokens need only the text, so they don't depend on a
 * run. Nothing is kept here between calls; the state lives in the context's Analysis and
 * Workspace.
 */
#include "lsp/features.h"

#include <algorithm>
#include <set>
#include <vector>

#include "asm/directives.h"
#include "asm/instruction_names.h"
#include "asm/line_tokens.h"
#include "lsp/uri.h"
#include "reference/short_descriptions.h"

namespace varnel::lsp {

using assembler::LineToken;
using assembler::TokenClass;

namespace {

// The protocol's SymbolKind and CompletionItemKind numbers used here.
namespace SymbolKind {
constexpr int Module = 2, Field = 8, Function = 12, Variable = 13, Constant = 14;
}
namespace ItemKind {
constexpr int Function = 3, Field = 5, Variable = 6, Keyword = 14, EnumMember = 20, Constant = 21;
}

// A file as seen by the run that covers it. The pointers borrow from the Analysis and are null
// together when no run covers the file; the file number counts only within this index.
struct Place {
  MainRun* run = nullptr;
  const SourceIndex* index = nullptr;
  int file = -1;
};

Place PlaceOf(const FeatureContext& context, const std::string& path) {
  MainRun* run = context.analysis.runOf(path);
  if (!run) return {};
  const SourceIndex& index = context.analysis.indexOf(*run);
  return {run, &index, index.fileNumber(path)};
}

// Occurrences hold offsets, so the file's text is needed to turn them into positions in the
// client's encoding. Without the text, the location still names the file, with a default range.
Json LocationOf(const FeatureContext& context, const SourceIndex& index,
                const Occurrence& occurrence) {
  const std::string& file = index.files()[occurrence.file];
  const SourceText* text = context.workspace.text(file);
  const Range range =
      text ? text->rangeOf(occurrence.start, occurrence.end, context.encoding) : Range{};
  return {{"uri", UriOfPath(file)}, {"range", range}};
}

int SymbolKindOf(const Occurrence& definition) {
  switch (definition.kind) {
    case NameKind::Label:
      return definition.inData ? SymbolKind::Variable : SymbolKind::Function;
    case NameKind::LocalLabel:
      return SymbolKind::Field;
    case NameKind::Constant:
      return SymbolKind::Constant;
    default:
      return SymbolKind::Module;
  }
}

Json SymbolOf(const FeatureContext& context, const SourceIndex& index,
              const Occurrence& definition) {
  Json symbol = {{"name", std::string(ShownName(definition, index))},
                 {"kind", SymbolKindOf(definition)},
                 {"location", LocationOf(context, index, definition)}};
  const std::string& scope = index.scope(definition.scope);
  // A scope that starts with byte 1 is a macro's: that byte followed by COPY shows as MACRO COPY.
  // Other scopes are shown unchanged, and an empty one gives no container.
  if (definition.kind == NameKind::LocalLabel && !scope.empty()) {
    symbol["containerName"] = scope.front() == '\x01' ? "MACRO " + scope.substr(1) : scope;
  }
  return symbol;
}

// The first definitions of names, in walk order.
std::vector<const Occurrence*> Definitions(const SourceIndex& index) {
  std::vector<const Occurrence*> definitions;
  for (const Occurrence& occurrence : index.occurrences()) {
    // Compares addresses, not contents: the index hands out a pointer to one of its own
    // occurrences, so a second definition of the same name fails the test. The loop has to go by
    // reference for this to hold.
    if (IsDefinition(occurrence.kind) && index.definition(occurrence.name) == &occurrence) {
      definitions.push_back(&occurrence);
    }
  }
  return definitions;
}

Json Item(std::string_view label, int kind, std::string_view detail = {}) {
  Json item = {{"label", label}, {"kind", kind}};
  if (!detail.empty()) item["detail"] = detail;
  return item;
}

template <std::size_t N>
void AddNames(Json& items, const std::array<std::string_view, N>& names, int kind) {
  for (const std::string_view name : names) {
    items.push_back(Item(name, kind, reference::ShortDescription(name)));
  }
}

enum class Completing { Nothing, Command, ConditionOrFlag, Flag, Operand };

// What the field at the column of the line is for.
Completing CompletingAt(std::string_view line, std::size_t column) {
  std::vector<TokenClass> before;  // the first token's class of each field before the column
  std::size_t lastField = SIZE_MAX;
  bool inComment = false;
  assembler::ForEachToken(line, [&](const LineToken& token) {
    if (token.Class == TokenClass::Comment && token.FieldStart < column) inComment = true;
    // Only a field that ends before the column counts as finished. One that touches the cursor is
    // still being typed, so the end of an operation's name still completes as a command.
    if (token.FieldEnd < column && token.Field != lastField) {
      before.push_back(token.Class);
      lastField = token.Field;
    }
  });
  if (inComment) return Completing::Nothing;
  std::size_t at = 0;
  while (at < before.size() &&
         (before[at] == TokenClass::Label || before[at] == TokenClass::LocalLabel)) {
    ++at;
  }
  if (at == before.size()) return Completing::Command;
  if (before[at] != TokenClass::Operation) return Completing::Operand;
  // Counts the finished fields after the operation. With a label, an operation and a condition
  // before the cursor, at is 1 and after is 3 - 1 - 1 = 1, which gives Flag.
  const std::size_t after = before.size() - at - 1;
  if (after == 0) return Completing::ConditionOrFlag;
  if (after == 1 && before[at + 1] == TokenClass::Condition) return Completing::Flag;
  return Completing::Operand;
}

// Offers either the macros, for the command field, or the labels and constants, for operands.
// Macros count only when defined before the cursor in walk order; global labels and constants are
// offered wherever they stand. Local labels must share the scope of the last occurrence before the
// cursor, or scope 0 when there is none.
void AddKnownNames(Json& items, const SourceIndex& index, std::size_t walk, bool macros) {
  const std::uint32_t scope = walk > 0 ? index.occurrences()[walk - 1].scope : 0;
  for (const Occurrence* definition : Definitions(index)) {
    const std::string name(ShownName(*definition, index));
    switch (definition->kind) {
      case NameKind::Macro:
        // The pointer difference is the definition's position in walk order, which works because
        // Definitions points into the index's own contiguous array.
        if (macros && static_cast<std::size_t>(definition - index.occurrences().data()) < walk) {
          items.push_back(Item(name, ItemKind::Function, "MACRO"));
        }
        break;
      case NameKind::Label:
        if (!macros) items.push_back(Item(name, ItemKind::Variable, "Label"));
        break;
      case NameKind::Constant:
        if (!macros) items.push_back(Item(name, ItemKind::Constant, "Konstante"));
        break;
      default:
        if (!macros && definition->scope == scope) {
          items.push_back(Item(name, ItemKind::Field, "Lokales Label"));
        }
    }
  }
}

// The protocol's token types, in legend order, and the one modifier.
constexpr std::array<std::string_view, 9> TokenTypes = {"comment",  "string",  "number",
                                                        "function", "keyword", "enumMember",
                                                        "enum",     "macro",   "parameter"};

// The legend's type of a token class, or -1 for one shown as plain text.
int TokenTypeOf(TokenClass tokenClass) {
  // The numbers are positions in TokenTypes, which clients read through the legend, so the two
  // must change together. Operation, for example, gives 4, the entry "keyword".
  switch (tokenClass) {
    case TokenClass::Comment:
      return 0;
    case TokenClass::String:
      return 1;
    case TokenClass::Number:
      return 2;
    case TokenClass::Label:
    case TokenClass::LocalLabel:
    case TokenClass::LocalName:
      return 3;
    case TokenClass::Operation:
      return 4;
    case TokenClass::Condition:
      return 5;
    case TokenClass::Flag:
      return 6;
    case TokenClass::Directive:
      return 7;
    case TokenClass::Parameter:
      return 8;
    default:
      return -1;
  }
}

}  // namespace

Json DefinitionAt(const FeatureContext& context, const std::string& path, std::size_t offset) {
  const Place place = PlaceOf(context, path);
  if (!place.index) return nullptr;
  const auto at = static_cast<std::uint32_t>(offset);
  // Include lines go first: the name in one leads to the top of the included file, not to a
  // symbol.
  if (const IncludeLine* include = place.index->includeAt(place.file, at)) {
    return {{"uri", UriOfPath(include->path)}, {"range", Range{}}};
  }
  const Occurrence* occurrence = place.index->at(place.file, at);
  const Occurrence* definition = occurrence ? place.index->definition(occurrence->name) : nullptr;
  if (!definition) return nullptr;
  return LocationOf(context, *place.index, *definition);
}

Json ReferencesAt(const FeatureContext& context, const std::string& path, std::size_t offset,
                  bool withDefinition) {
  const Place place = PlaceOf(context, path);
  Json locations = Json::array();
  if (!place.index) return locations;
  const Occurrence* occurrence = place.index->at(place.file, static_cast<std::uint32_t>(offset));
  if (!occurrence) return locations;
  for (const Occurrence* use : place.index->uses(occurrence->name)) {
    if (withDefinition || !IsDefinition(use->kind)) {
      locations.push_back(LocationOf(context, *place.index, *use));
    }
  }
  return locations;
}

Json DocumentSymbols(const FeatureContext& context, const std::string& path) {
  const Place place = PlaceOf(context, path);
  Json symbols = Json::array();
  if (!place.index) return symbols;
  for (const Occurrence* definition : Definitions(*place.index)) {
    // The index spans the whole run, included files as well, so definitions from its other files
    // are left out here.
    if (static_cast<int>(definition->file) == place.file) {
      symbols.push_back(SymbolOf(context, *place.index, *definition));
    }
  }
  return symbols;
}

Json WorkspaceSymbols(const FeatureContext& context, const std::string& query) {
  const auto lower = [](std::string text) {
    for (char& ch : text) ch = ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch | 0x20) : ch;
    return text;
  };
  const std::string wanted = lower(query);
  Json symbols = Json::array();
  std::set<std::pair<std::string, std::uint32_t>> seen;  // file and offset of each one shown
  for (MainRun* run : context.analysis.runs()) {
    const SourceIndex& index = context.analysis.indexOf(*run);
    for (const Occurrence* definition : Definitions(index)) {
      const std::string name(ShownName(*definition, index));
      // An empty query matches every name. A file included by two main files turns up in both
      // runs, and file numbers belong to one index only, so repeats are recognised by path and
      // offset: the second insertion fails and the symbol is skipped.
      if (lower(name).find(wanted) == std::string::npos ||
          !seen.emplace(index.files()[definition->file], definition->start).second) {
        continue;
      }
      symbols.push_back(SymbolOf(context, index, *definition));
    }
  }
  return symbols;
}

Json CompletionAt(const FeatureContext& context, const std::string& path, std::size_t offset) {
  Json items = Json::array();
  const SourceText* text = context.workspace.text(path);
  if (!text) return items;
  const std::size_t line = text->lineOf(offset);
  const Completing completing = CompletingAt(text->line(line), offset - text->lineStart(line));
  // Without a run, commands, conditions and flags are still offered, as they come from fixed
  // tables; only the names from the index are missing.
  const Place place = PlaceOf(context, path);
  const std::size_t walk =
      place.index ? place.index->walkPosition(place.file, static_cast<std::uint32_t>(offset)) : 0;
  switch (completing) {
    case Completing::Nothing:
      return items;
    case Completing::Command:
      AddNames(items, assembler::OperationNames, ItemKind::Keyword);
      for (const std::string_view name : assembler::DirectiveNames()) {
        items.push_back(Item(name, ItemKind::Keyword, reference::ShortDescription(name)));
      }
      if (place.index) AddKnownNames(items, *place.index, walk, true);
      return items;
    // The cases fall through because condition and flag may both be left out: after an operation
    // come conditions, flags and names, after a condition flags and names, and later names alone.
    case Completing::ConditionOrFlag:
      AddNames(items, assembler::ConditionNames, ItemKind::EnumMember);
      [[fallthrough]];
    case Completing::Flag:
      AddNames(items, assembler::FlagNames, ItemKind::EnumMember);
      [[fallthrough]];
    case Completing::Operand:
      if (place.index) AddKnownNames(items, *place.index, walk, false);
      return items;
  }
  return items;
}

Json SemanticTokens(const FeatureContext& context, const std::string& path) {
  Json data = Json::array();
  const SourceText* text = context.workspace.text(path);
  if (!text) return {{"data", data}};
  Position last;
  for (std::size_t line = 0; line < text->lineCount(); ++line) {
    const std::size_t lineStart = text->lineStart(line);
    assembler::ForEachToken(text->line(line), [&](const LineToken& token) {
      const int type = TokenTypeOf(token.Class);
      // Returning here leaves last untouched, so the next token's delta still counts from the last
      // token that was sent.
      if (type < 0) return;
      const Range range =
          text->rangeOf(lineStart + token.Start, lineStart + token.End, context.encoding);
      const bool declaration =
          token.Class == TokenClass::Label || token.Class == TokenClass::LocalLabel;
      // Five numbers per token: line delta, start, length, type and modifier bits. The start is
      // relative only to a token on the same line: after one at character 4, a token from 10 to 12
      // gives 0, 6, 2, but on the following line it gives 1, 10, 2. This needs the tokens in
      // ascending order.
      data.push_back(range.start.line - last.line);
      data.push_back(range.start.line == last.line ? range.start.character - last.character
                                                   : range.start.character);
      data.push_back(range.end.character - range.start.character);
      data.push_back(type);
      data.push_back(declaration ? 1 : 0);
      last = range.start;
    });
  }
  return {{"data", data}};
}

Json SemanticTokensLegend() {
  return {{"tokenTypes", TokenTypes}, {"tokenModifiers", {"declaration"}}};
}

}  // namespace varnel::lsp
