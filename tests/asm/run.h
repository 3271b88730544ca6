// Runs the assembler on source texts in a temporary directory, for the asm tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "asm/assemble.h"
#include "platform/key_poll.h"
#include "tests/support/scratch_directory.h"

namespace varnel::test {

using namespace varnel::assembler;

// Every report of a run, in order, as one text each: "main NAME", "file NAME", "lines 40",
// "fixups 100", "listing 100", "include 20", "include ended", "memory 1234".
struct RecordingProgress : ProgressSink {
  std::vector<std::string> reports;
  void mainFile(std::string_view name) override { reports.push_back("main " + std::string(name)); }
  void currentFile(std::string_view name) override {
    reports.push_back("file " + std::string(name));
  }
  void mainProgress(ProgressPhase phase, int percent) override {
    const char* names[] = {"lines ", "fixups ", "listing "};
    reports.push_back(names[static_cast<int>(phase)] + std::to_string(percent));
  }
  void includeProgress(int percent) override {
    reports.push_back("include " + std::to_string(percent));
  }
  void includeEnded() override { reports.push_back("include ended"); }
  void freeMemory(std::size_t kibibytes) override {
    reports.push_back("memory " + std::to_string(kibibytes));
  }
};

struct RunResult {
  int errorCode = 0;
  std::string errorDetail;
  std::string currentFileName;  // relative to the temporary directory
  std::string rangeFileName;    // relative to the temporary directory
  std::int64_t errorStart = 0, errorEnd = 0;
  int line = 0, column = 0;
  bool hasObject = false;
  std::string object;   // bytes of PROG.OBJ
  std::string listing;  // text of PROG.LST

  // The object file as words, high byte first.
  std::vector<std::uint16_t> objectWords() const {
    std::vector<std::uint16_t> words;
    for (std::size_t i = 0; i + 1 < object.size(); i += 2) {
      words.push_back(static_cast<std::uint16_t>(static_cast<unsigned char>(object[i]) << 8 |
                                                 static_cast<unsigned char>(object[i + 1])));
    }
    return words;
  }
};

// The name relative to the directory when it lies in it.
inline std::string RelativeTo(const ScratchDirectory& dir, const std::string& name) {
  return name.substr(name.starts_with(dir.path() + "/") ? dir.path().size() + 1 : 0);
}

// The outcome of a run in `dir`, with the file names relative to it.
inline RunResult Outcome(const AsmOutcome& outcome, const ScratchDirectory& dir) {
  RunResult result;
  result.errorCode = outcome.ErrorCode;
  result.errorDetail = outcome.Detail;
  result.currentFileName = RelativeTo(dir, outcome.FileName);
  result.rangeFileName = RelativeTo(dir, outcome.RangeFileName);
  result.errorStart = outcome.ErrorStart;
  result.errorEnd = outcome.ErrorEnd;
  result.line = outcome.Line;
  result.column = outcome.Column;
  result.hasObject = dir.exists("PROG.OBJ");
  result.object = dir.read("PROG.OBJ");
  result.listing = dir.read("PROG.LST");
  return result;
}

// Assembles PROG.ASM (and any further files) in a fresh directory; "<DIR>" in a file's text
// stands for that directory.
inline RunResult AssembleFiles(const std::map<std::string, std::string>& files,
                               bool listingWanted = true, varnel::KeyPoll* keys = nullptr,
                               ProgressSink* progress = nullptr) {
  ScratchDirectory dir;
  for (const auto& [name, content] : files) {
    std::string text = content;
    for (std::size_t at; (at = text.find("<DIR>")) != std::string::npos;) {
      text.replace(at, 5, dir.path());
    }
    dir.file(name, text);
  }
  varnel::NoKeys noKeys;
  NullProgress noProgress;
  const AsmOutcome outcome = Assemble({dir.at("PROG.ASM"), listingWanted},
                                      progress ? *progress : noProgress, keys ? *keys : noKeys);
  return Outcome(outcome, dir);
}

// A run with no progress shown and no keys.
inline AsmOutcome AssembleQuietly(const std::string& fileName, bool listingWanted = true) {
  varnel::NoKeys keys;
  NullProgress progress;
  return Assemble({fileName, listingWanted}, progress, keys);
}

inline RunResult AssembleText(const std::string& source, bool listingWanted = true) {
  return AssembleFiles({{"PROG.ASM", source}}, listingWanted);
}

}  // namespace varnel::test
