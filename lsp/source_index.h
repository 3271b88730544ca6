// Where the names of a main file and its included file are defined and used, found by walking
// their lines as the assembler reads them: labels, local labels (named by their scope as the
// assembler qualifies them), EQU constants, macros and the INCLUDE lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lsp/workspace.h"

namespace varnel::lsp {

enum class NameKind : std::uint8_t {
  Label,
  LocalLabel,
  Constant,
  Macro,
  Reference,       // a name used in an operand: a label or a constant
  LocalReference,  // a local name used in an operand
  MacroCall,
};

struct Occurrence {
  std::string name;  // upper case; local names qualified by their scope
  std::uint32_t file = 0;
  std::uint32_t start = 0, end = 0;  // bytes of the file's code page 437 text
  NameKind kind = NameKind::Reference;
  bool inData = false;      // a label of the data section
  std::uint32_t scope = 0;  // the scope of local names after it (index into scopes)
};

struct IncludeLine {
  std::string path;                  // the file as the assembler names it
  std::uint32_t start = 0, end = 0;  // the name's field in the main file
};

class SourceIndex {
 public:
  // Walks the main file and the files it includes (one level, as the assembler does).
  SourceIndex(const std::string& mainPath, Workspace& workspace);

  // The files walked, by the paths of their open documents where they have one.
  const std::vector<std::string>& files() const { return files_; }
  // The number of a file in files(), or -1.
  int fileNumber(const std::string& path) const;
  // The main file's INCLUDE lines, each by the path of its file's open document where it has one.
  const std::vector<IncludeLine>& includes() const { return includes_; }
  // Occurrences in the order the assembler meets them.
  const std::vector<Occurrence>& occurrences() const { return occurrences_; }
  // The scope's prefix: the label local names are qualified by; "" outside any.
  const std::string& scope(std::uint32_t scope) const { return scopes_[scope]; }

  // The occurrence at an offset of a file (start <= offset <= end), or nullptr.
  const Occurrence* at(int file, std::uint32_t offset) const;
  // The INCLUDE line whose name covers the offset of the main file, or nullptr.
  const IncludeLine* includeAt(int file, std::uint32_t offset) const;
  // Where in the walk the offset of a file lies: the number of occurrences met before it.
  std::size_t walkPosition(int file, std::uint32_t offset) const;
  // The first definition of a name, or nullptr.
  const Occurrence* definition(std::string_view name) const;
  // Every occurrence of the name: definition and uses.
  std::vector<const Occurrence*> uses(std::string_view name) const;

 private:
  friend class IndexWalk;

  std::vector<std::string> files_;
  std::vector<IncludeLine> includes_;
  std::vector<Occurrence> occurrences_;
  std::vector<std::string> scopes_{""};
  std::vector<std::vector<std::uint32_t>> byFile_;  // occurrence numbers of each file by offset
  std::unordered_map<std::string, std::vector<std::uint32_t>> byName_;
};

bool IsDefinition(NameKind kind);
// The name as the user writes it: a local name without its scope.
std::string_view ShownName(const Occurrence& occurrence, const SourceIndex& index);

}  // namespace varnel::lsp

namespace varnel::lsp {

// The files a text's INCLUDE lines name, as the assembler names them, found without a walk.
std::vector<IncludeLine> IncludedFiles(const SourceText& text);

// A name as the assembler stores it: upper case, at most 32 characters.
std::string UpperName(std::string_view text);

}  // namespace varnel::lsp
