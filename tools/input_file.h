// Files the tools read.
#pragma once

#include <cstddef>
#include <string>

// Empty when the file can be read, else the reason. Only regular files are read: opening a FIFO
// would wait for a writer.
std::string UnreadableReason(const std::string& name);

// Up to limit bytes from the start of a regular file into bytes; false when it cannot be read.
bool ReadFileStart(const std::string& name, std::size_t limit, std::string& bytes);
