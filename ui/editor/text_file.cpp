#include "ui/editor/text_file.h"

#include <cstdio>

#include "platform/buffered_file.h"
#include "platform/file_names.h"

namespace varnel {

LoadResult LoadTextFile(const std::string& name, std::size_t maxSize, std::string& text) {
  text.clear();
  BufferedFile file;
  if (!file.Open(name, BufferedFile::Mode::Read)) return LoadResult::ReadError;
  const std::int64_t size = file.Size();
  if (size < 0) return LoadResult::ReadError;
  if (static_cast<std::uint64_t>(size) > maxSize) return LoadResult::TooLarge;
  text.reserve(static_cast<std::size_t>(size));
  for (int byte; (byte = file.ReadByte()) >= 0;) {
    if (text.size() == maxSize) {  // grew while being read
      text.clear();
      return LoadResult::TooLarge;
    }
    text.push_back(static_cast<char>(byte));
  }
  if (text.size() != static_cast<std::size_t>(size)) {
    text.clear();
    return LoadResult::ReadError;
  }
  return LoadResult::Ok;
}

std::string BackupFileName(const std::string& name) {
  return ReplaceExtension(name, ".BAK");
}

SaveResult SaveTextFile(const std::string& name, std::string_view text, bool backup) {
  if (backup && FileExists(name)) {
    const std::string backupName = BackupFileName(name);
    if (backupName != ExpandFileName(name)) {
      std::remove(backupName.c_str());
      std::rename(name.c_str(), backupName.c_str());
    }
  }
  // Plain stdio here: the final flush in fclose must be checked too.
  std::FILE* file = std::fopen(name.c_str(), "wb");
  if (!file) return SaveResult::CreateError;
  std::setvbuf(file, nullptr, _IOFBF, BufferedFile::BufferSize);
  const bool written =
      text.empty() || std::fwrite(text.data(), 1, text.size(), file) == text.size();
  const bool closed = std::fclose(file) == 0;
  return written && closed ? SaveResult::Ok : SaveResult::WriteError;
}

}  // namespace varnel
