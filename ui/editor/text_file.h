// Reading a whole text file and writing it back without ever losing the file: the text goes to
// a temporary file beside it that replaces the file only when complete, and the previous
// version becomes the backup only once the new one is in place.
#pragma once

#include <string>
#include <string_view>

namespace varnel {

enum class LoadResult { Ok, ReadError, TooLarge };
enum class SaveResult { Ok, CreateError, WriteError };

// Reads the file into `text`; on failure `text` is empty. Files over maxSize are TooLarge, and
// so is a text there is no memory for.
LoadResult LoadTextFile(const std::string& name, std::size_t maxSize, std::string& text);

// The name of the backup of a file: same directory and base name, extension ".BAK" in place of
// what follows the last ".".
std::string BackupFileName(const std::string& name);

// Writes the text over the file (a symbolic link is followed and stays; the permission bits,
// owner and group stay). The text goes to a temporary file renamed over the file when
// complete; a file that this would change in more than its contents (another owner that
// cannot be given, more than one name, a directory that takes no new file) is written in place
// instead, after its backup is on the disk. With `backup`, the previous contents make the
// backup, replacing an old one: a hard link of the old file where possible, else a copy; when
// neither can be made the save fails. On failure the file and its backup are as they were
// (a failed write in place aside: then the backup holds the previous version) and no
// temporary file is left.
SaveResult SaveTextFile(const std::string& name, std::string_view text, bool backup);

}  // namespace varnel
