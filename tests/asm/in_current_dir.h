// Runs the assembler in a fresh directory that is also the current one, so that the names of
// INCLUDE and BLOAD lines are found beside the main file; and splits listings into lines.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "asm/assemble.h"
#include "tests/asm/run.h"

namespace varnel::test {

using namespace varnel::assembler;

// Assembles PROG.ASM; a name ending in "/" makes a directory, one ending in "|" a FIFO.
inline RunResult AssembleHere(const std::map<std::string, std::string>& files,
                              bool listingWanted = true) {
  ScratchDirectory dir;
  CurrentDirectory here(dir.path());
  for (const auto& [name, content] : files) {
    if (name.ends_with("/")) {
      std::filesystem::create_directory(dir.at(name));
    } else if (name.ends_with("|")) {
      mkfifo(dir.at(name.substr(0, name.size() - 1)).c_str(), 0600);
    } else {
      dir.file(name, content);
    }
  }
  return Outcome(AssembleQuietly("PROG", listingWanted), dir);
}

// The listing's lines before the symbol table, each without its line end.
inline std::vector<std::string> ListingLines(const std::string& listing) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < listing.size()) {
    std::size_t end = listing.find('\n', start);
    if (end == std::string::npos) end = listing.size();
    std::string line = listing.substr(start, end - start);
    if (line.ends_with('\r')) line.pop_back();
    if (line.starts_with("------")) break;
    if (!line.empty()) lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

}  // namespace varnel::test
