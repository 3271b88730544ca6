// Reading a whole text file and writing it back, with a backup of the previous version.
#pragma once

#include <string>
#include <string_view>

namespace varnel {

enum class LoadResult { Ok, ReadError, TooLarge };
enum class SaveResult { Ok, CreateError, WriteError };

// Reads the file into `text`; on failure `text` is empty. Files over maxSize are TooLarge.
LoadResult LoadTextFile(const std::string& name, std::size_t maxSize, std::string& text);

// The name of the backup of a file: same directory and base name, extension ".BAK".
std::string BackupFileName(const std::string& name);

// With `backup`, first renames an existing file to its backup name (replacing an old backup;
// failures there are ignored), then creates the file anew and writes the text.
SaveResult SaveTextFile(const std::string& name, std::string_view text, bool backup);

}  // namespace varnel
