/*
 * Checks input files and reads their beginning. UnreadableReason() opens a file only after stat()
 * has shown it to be regular; ReadFileStart() gathers buffered chunks until it has the wanted
 * count.
 */
#include "tools/input_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/buffered_file.h"

std::string UnreadableReason(const std::string& name) {
  struct stat info {};
  if (stat(name.c_str(), &info) != 0) return std::strerror(errno);
  if (S_ISDIR(info.st_mode)) return std::strerror(EISDIR);
  if (!S_ISREG(info.st_mode)) return "not a regular file";
  // A trial opening finds what the file type does not tell, such as missing read permission.
  std::FILE* file = std::fopen(name.c_str(), "rb");
  if (!file) return std::strerror(errno);
  std::fclose(file);
  return {};
}

bool ReadFileStart(const std::string& name, std::size_t limit, std::string& bytes) {
  varnel::BufferedFile file;
  if (!file.open(name, varnel::BufferedFile::Mode::Read)) return false;
  const std::int64_t size = file.size();
  if (size < 0) return false;
  // A file shorter than the limit is no failure: 100 bytes with a limit of 512 gives 100.
  const std::size_t wanted = std::min(limit, static_cast<std::size_t>(size));
  bytes.clear();
  bytes.reserve(wanted);
  while (bytes.size() < wanted) {
    const std::string_view chunk = file.peek();
    if (chunk.empty()) return false;  // a read error, or the file shrank meanwhile
    const std::size_t taken = std::min(chunk.size(), wanted - bytes.size());
    bytes.append(chunk.substr(0, taken));
    file.skip(taken);
  }
  return true;
}
