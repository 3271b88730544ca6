// The runs of the assembler over the open documents: which of them are main files (those no
// other open document includes, unless they include it back), their outcomes, symbols and indexes,
// and the diagnostics each file is to show.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "asm/assemble.h"
#include "lsp/protocol.h"
#include "lsp/source_index.h"
#include "lsp/workspace.h"

namespace varnel::lsp {

struct MainRun {
  std::string path;
  assembler::AsmOutcome outcome;
  std::unordered_map<std::string, assembler::AsmSymbol> symbols;  // by name
  std::map<std::string, Json> diagnostics;  // per file of the run, an array each
  std::optional<SourceIndex> index;         // made when first asked for
};

class Analysis {
 public:
  Analysis(Workspace& workspace, const PositionEncoding& encoding)
      : workspace_(workspace), encoding_(encoding) {}

  // After a document was opened, changed or closed: runs again what it concerns. Gives the
  // diagnostics of the files those runs read, and of every file whose diagnostics changed.
  std::map<std::string, Json> refresh(const std::string& changed);

  // The run that covers a file (its own when it is a main file), or nullptr.
  MainRun* runOf(const std::string& path);
  std::vector<MainRun*> runs();
  const SourceIndex& indexOf(MainRun& run);

 private:
  // The open document names the file in an INCLUDE line.
  bool includes(const std::string& from, const std::string& path) const;
  bool isMain(const std::string& path) const;
  void run(const std::string& mainPath);
  void addDiagnostics(MainRun& run);
  std::optional<std::string> macroCalledAt(const SourceText& text, std::size_t offset);
  Json macroDefinitionNote(MainRun& run, const SourceText& text, std::size_t offset);

  Workspace& workspace_;
  const PositionEncoding& encoding_;
  std::map<std::string, std::vector<IncludeLine>> includes_;  // of each open document
  std::map<std::string, MainRun> runs_;
  std::map<std::string, Json> published_;
};

// Makes the directory of a main file the current one: the assembler names files from there.
void EnterDirectoryOf(const std::string& path);

}  // namespace varnel::lsp
