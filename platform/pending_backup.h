// The previous version of a file, held for its backup while the new version is put in place:
// a hard link of the old file under a temporary name beside the backup (no data is copied, so
// a full disk cannot stop it), or, where no link can be made, a complete and synced copy.
// Commit then renames it over the backup's name. In a directory that takes no new file, the
// copy goes into an existing backup itself, which is then committed at once.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

#include "platform/replacing_file.h"

namespace varnel {

class PendingBackup {
 public:
  PendingBackup() = default;
  ~PendingBackup() { abandon(); }
  PendingBackup(const PendingBackup&) = delete;
  PendingBackup& operator=(const PendingBackup&) = delete;

  // Holds what `file` contains now, for `backupName`; `copy` asks for a copy even where a link
  // could be made (the file is about to be written in place, which a link would see). True
  // also when there is nothing to keep (no file) or the backup's name is a symbolic link, which
  // is left alone: writing through it would replace a file nobody asked to save. False when
  // the old version could be kept neither way, or the backup's name cannot be taken (too long,
  // a directory); nothing is then left behind.
  bool prepare(const std::string& file, const std::string& backupName, bool copy);
  // Puts the held version in place as the backup, its name on the disk (a sync of its
  // directory) before it returns; false when that fails (after a failed rename the held
  // version is dropped and the backup's name keeps what it had).
  bool commit();
  // Drops the held version; the backup's name keeps what it had.
  void abandon();

 private:
  bool link(const std::string& file);
  bool copy(const std::string& file);
  bool copyInPlace(int from, std::uint64_t size, mode_t mode);

  std::string backupName_;
  std::string linked_;  // the temporary name of the link, empty for none
  ReplacingFile copy_;
};

}  // namespace varnel
