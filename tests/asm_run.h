// Runs the assembler on source texts in a temporary directory, for the asm tests.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "asm/assemble.h"
#include "asm/state.h"
#include "platform/key_poll.h"

namespace asmtest {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "varnel-asm-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

  std::string Write(const std::string& name, const std::string& content) const {
    std::ofstream(File(name), std::ios::binary) << content;
    return File(name);
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(File(name)); }

 private:
  std::string path_;
};

// Every text written to the progress sink, in order.
struct RecordingProgress : ProgressSink {
  struct Write {
    int Column, Row;
    std::string Text;
    int Colour;
  };
  std::vector<Write> Writes;
  void WriteText(int column, int row, std::string_view text, int colour) override {
    Writes.push_back({column, row, std::string(text), colour});
  }
};

struct RunResult {
  int ErrorCode = 0;
  std::string ErrorDetail;
  std::string CurrentFileName;  // relative to the temporary directory
  std::int64_t ErrorStart = 0, ErrorEnd = 0;
  bool HasObject = false;
  std::string Object;   // bytes of PROG.OBJ
  std::string Listing;  // text of PROG.LST

  // The object file as words, high byte first.
  std::vector<std::uint16_t> ObjectWords() const {
    std::vector<std::uint16_t> words;
    for (std::size_t i = 0; i + 1 < Object.size(); i += 2) {
      words.push_back(static_cast<std::uint16_t>(static_cast<unsigned char>(Object[i]) << 8 |
                                                 static_cast<unsigned char>(Object[i + 1])));
    }
    return words;
  }
};

// The outcome of a run in `dir`, with CurrentFileName relative to it.
inline RunResult Outcome(const AsmState& s, const TempDir& dir) {
  RunResult result;
  result.ErrorCode = s.ErrorCode;
  result.ErrorDetail = s.ErrorDetail;
  result.CurrentFileName = s.CurrentFileName.substr(
      s.CurrentFileName.starts_with(dir.Path() + "/") ? dir.Path().size() + 1 : 0);
  result.ErrorStart = s.ErrorStart;
  result.ErrorEnd = s.ErrorEnd;
  result.HasObject = dir.Exists("PROG.OBJ");
  result.Object = dir.Read("PROG.OBJ");
  result.Listing = dir.Read("PROG.LST");
  return result;
}

// Assembles PROG.ASM (and any further files) in a fresh directory; "<DIR>" in a file's text
// stands for that directory.
inline RunResult AssembleFiles(const std::map<std::string, std::string>& files,
                               bool listingWanted = true, varnel::KeyPoll* keys = nullptr,
                               ProgressSink* progress = nullptr) {
  TempDir dir;
  for (const auto& [name, content] : files) {
    std::string text = content;
    for (std::size_t at; (at = text.find("<DIR>")) != std::string::npos;) {
      text.replace(at, 5, dir.Path());
    }
    dir.Write(name, text);
  }
  AsmState s;
  varnel::NoKeys noKeys;
  NullProgress noProgress;
  Assemble(s, dir.File("PROG.ASM"), listingWanted, progress ? *progress : noProgress,
           keys ? *keys : noKeys);
  return Outcome(s, dir);
}

inline RunResult AssembleText(const std::string& source, bool listingWanted = true) {
  return AssembleFiles({{"PROG.ASM", source}}, listingWanted);
}

}  // namespace asmtest
