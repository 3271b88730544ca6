#include "ui/editor/text_file.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <new>

#include "platform/buffered_file.h"
#include "platform/file_calls.h"
#include "platform/file_names.h"
#include "platform/in_place_file.h"
#include "platform/pending_backup.h"
#include "platform/replacing_file.h"

namespace varnel {

namespace {

// A file that is there and must not be written: one we may not write, or one whose
// permission bits let nobody write it (even where the system would let us).
bool ReadOnly(const std::string& name) {
  struct stat info {};
  if (stat(name.c_str(), &info) != 0) return false;
  return access(name.c_str(), W_OK) != 0 || !(info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH));
}

// The new text beside the file, renamed over it when complete; the previous version becomes
// the backup only after that, and the save fails when it cannot be kept.
SaveResult Replace(ReplacingFile& file, std::string_view text, const std::string& backupName) {
  if (!WithinFileSizeLimit(text.size()) || !WriteAll(file.descriptor(), text) || !file.sync())
    return SaveResult::WriteError;
  PendingBackup previous;
  if (!backupName.empty() && !previous.prepare(file.targetName(), backupName, false))
    return SaveResult::WriteError;
  if (!file.commit()) return SaveResult::WriteError;
  previous.commit();
  // A save reported done must outlast a crash: the new name too is put on the disk.
  return SyncDirectoryOf(file.targetName()) ? SaveResult::Ok : SaveResult::WriteError;
}

// A file that a replacement would change in more than its contents is written in place, once
// the backup holds its previous version on the disk.
SaveResult RewriteInPlace(const std::string& target, std::string_view text,
                          const std::string& backupName) {
  PendingBackup previous;
  if (!backupName.empty() && (!previous.prepare(target, backupName, true) || !previous.commit()))
    return SaveResult::WriteError;
  return WriteInPlace(target, text) ? SaveResult::Ok : SaveResult::WriteError;
}

}  // namespace

LoadResult LoadTextFile(const std::string& name, std::size_t maxSize, std::string& text) {
  text.clear();
  BufferedFile file;
  if (!file.open(name, BufferedFile::Mode::Read)) return LoadResult::ReadError;
  const std::int64_t size = file.size();
  if (size < 0) return LoadResult::ReadError;
  if (static_cast<std::uint64_t>(size) > maxSize) return LoadResult::TooLarge;
  try {
    text.reserve(static_cast<std::size_t>(size));
    for (std::string_view block; !(block = file.peek()).empty(); file.skip(block.size())) {
      if (block.size() > maxSize - text.size()) {  // grew while being read
        text.clear();
        return LoadResult::TooLarge;
      }
      text.append(block);
    }
  } catch (const std::bad_alloc&) {
    text = std::string();
    return LoadResult::TooLarge;
  }
  if (text.size() != static_cast<std::size_t>(size)) {  // cut short, or a read failed
    text.clear();
    return LoadResult::ReadError;
  }
  return LoadResult::Ok;
}

std::string BackupFileName(const std::string& name) {
  return ReplaceExtension(name, ".BAK");
}

SaveResult SaveTextFile(const std::string& name, std::string_view text, bool backup) {
  const std::string target = FollowLinks(name);
  struct stat info {};
  const bool exists = stat(target.c_str(), &info) == 0;
  if ((exists && !S_ISREG(info.st_mode)) || ReadOnly(target)) return SaveResult::CreateError;
  std::string backupName = BackupFileName(name);
  if (!backup || backupName == ExpandFileName(name) || backupName == target) backupName.clear();
  ReplacingFile file;
  const bool opened = file.open(name);
  if (opened && file.keepsIdentity()) return Replace(file, text, backupName);
  // In place: a file that would change owner or names, or one in a directory we may not write.
  if (!exists || (!opened && errno != EACCES)) return SaveResult::CreateError;
  file.abandon();
  return RewriteInPlace(target, text, backupName);
}

}  // namespace varnel
