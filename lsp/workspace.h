// The documents the client holds open, and the files on disk that their runs read besides.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "asm/assemble.h"
#include "lsp/source_text.h"

namespace varnel::lsp {

class Workspace : public assembler::SourceTexts {
 public:
  // Documents longer than this are not taken (a protocol message can carry more).
  static constexpr std::size_t MaxDocumentBytes = 16 << 20;

  void open(const std::string& path, SourceText text);
  void close(const std::string& path);
  // The open document of that path, or nullptr.
  SourceText* document(const std::string& path);
  bool isOpen(const std::string& path) const { return open_.count(path) != 0; }
  std::vector<std::string> openPaths() const;

  // The open document a run's file name stands for: the one of that path, else, when no file
  // is spelt so, the one whose name differs in case only (as names are found on disk).
  const SourceText* held(const std::string& fullName) const;
  // The path of the open document a run's file name stands for, else the name itself.
  std::string pathOf(const std::string& fullName) const;
  const std::string* textOf(const std::string& fullName) const override;

  // The text of a file as a run reads it: held, else read from disk (kept until Forget); nullptr
  // when it cannot be read.
  const SourceText* text(const std::string& path);
  // Files read from disk may have changed: read them again when next asked.
  void forget() { disk_.clear(); }

 private:
  std::map<std::string, SourceText>::const_iterator find(const std::string& fullName) const;

  std::map<std::string, SourceText> open_;
  std::map<std::string, SourceText> disk_;
};

// The full name the assembler gives a file named in a line (upper-cased outside quotes as the
// field splitter gives it, the extension forced).
std::string AssemblerFileName(std::string_view field, const std::string& extension);

}  // namespace varnel::lsp
