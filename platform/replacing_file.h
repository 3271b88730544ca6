// A file that replaces another only when it is complete: written under a temporary name in the
// target's directory and renamed over the target at Commit, so that the target is always
// either the old file, whole, or the new one, whole.
#pragma once

#include <string>

namespace varnel {

// The name with its symbolic links followed to the file they point to (which may not exist).
std::string FollowLinks(std::string name);

// The pattern of a temporary file's name beside `name`, for MakeTemporaryFile: hidden, after
// the name, cut so that it fits a name's limit.
std::string TemporaryPatternBeside(const std::string& name);

// Puts the name `name` was last given on the disk: a sync of its directory. True also where
// the file system syncs no directories.
bool SyncDirectoryOf(const std::string& name);

class ReplacingFile {
 public:
  ReplacingFile() = default;
  ~ReplacingFile() { abandon(); }
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Creates an empty temporary file beside the target, for reading and writing. A symbolic link
  // as target is followed: the link stays, the file it points to is replaced. The new file gets
  // the permission bits of the file it replaces, else 0666 less the umask, and its owner and
  // group where the system allows. False when the temporary file cannot be created, or the
  // target exists and is no regular file.
  bool open(const std::string& target);
  bool isOpen() const { return fd_ >= 0; }
  // Commit would change nothing of the target but its contents: the new file has the old one's
  // owner and group, and the old one has no other name (a hard link) that would keep the old
  // contents. True for a target that does not exist yet.
  bool keepsIdentity() const { return keepsIdentity_; }
  int descriptor() const { return fd_; }
  // The file that Commit replaces: the target with its symbolic links followed.
  const std::string& targetName() const { return target_; }
  const std::string& temporaryName() const { return temporary_; }

  // Writes what the system holds of the file to the disk; false when that fails.
  bool sync();
  // Closes the file and renames it over the target. False when closing or the rename fails;
  // the temporary file is then removed and the target stays as it was.
  bool commit();
  // Closes and removes the temporary file; the target stays as it was.
  void abandon();

 private:
  int fd_ = -1;
  bool keepsIdentity_ = false;
  std::string target_;
  std::string temporary_;
};

}  // namespace varnel
