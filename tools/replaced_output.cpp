/*
 * Writes a text through a buffered stream to a replacing file, then commits or abandons it.
 */
#include "tools/replaced_output.h"

#include <cerrno>
#include <cstring>

#include "platform/buffered_file.h"
#include "platform/replacing_file.h"

std::string ReplaceFileWith(const std::string& name, std::string_view text) {
  varnel::ReplacingFile output;
  varnel::BufferedFile stream;
  // Cleared so that a failure without an errno can be told apart below.
  errno = 0;
  if (!output.open(name) || !stream.attach(output.descriptor())) {
    const int error = errno;
    output.abandon();
    return error != 0 ? std::strerror(error) : "not a regular file";
  }
  stream.write(text);
  if (!stream.close()) {
    // Saved first, since abandon() may change errno.
    const int error = errno;
    output.abandon();
    return std::strerror(error);
  }
  if (!output.commit()) return std::strerror(errno);
  return {};
}
