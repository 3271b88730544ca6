// The answers about names and tokens: definitions, uses, symbols, completion and semantic
// tokens, in the protocol's JSON.
#pragma once

#include <string>

#include "lsp/analysis.h"
#include "lsp/protocol.h"

namespace varnel::lsp {

struct FeatureContext {
  Analysis& analysis;
  Workspace& workspace;
  PositionEncoding encoding;
};

// Location of the definition of the name at the offset (the included file for an INCLUDE's
// name), or null.
Json DefinitionAt(const FeatureContext& context, const std::string& path, std::size_t offset);
// Locations of the name's uses at the offset, the definition with them when asked for.
Json ReferencesAt(const FeatureContext& context, const std::string& path, std::size_t offset,
                  bool withDefinition);
// SymbolInformation of the labels, constants and macros defined in the file.
Json DocumentSymbols(const FeatureContext& context, const std::string& path);
// SymbolInformation of the definitions in every run whose name holds the query (any case).
Json WorkspaceSymbols(const FeatureContext& context, const std::string& query);
// CompletionItems for the offset: commands, conditions and flags, or names, by the field.
Json CompletionAt(const FeatureContext& context, const std::string& path, std::size_t offset);
// The semantic tokens of a whole file, encoded as the protocol packs them.
Json SemanticTokens(const FeatureContext& context, const std::string& path);
// The legend the tokens refer to.
Json SemanticTokensLegend();

}  // namespace varnel::lsp
