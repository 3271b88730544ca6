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

// Writes the text over the file (a symbolic link is followed and stays; the permission bits
// stay). With `backup`, the previous contents then make the backup, replacing an old one;
// failing to make it does not fail the save. On failure the file and its backup are as they
// were and no temporary file is left.
SaveResult SaveTextFile(const std::string& name, std::string_view text, bool backup);

}  // namespace varnel
