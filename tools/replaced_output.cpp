#include "tools/replaced_output.h"

#include <cerrno>
#include <cstring>

#include "platform/buffered_file.h"
#include "platform/replacing_file.h"

std::string ReplaceFileWith(const std::string& name, std::string_view text) {
  varnel::ReplacingFile output;
  varnel::BufferedFile stream;
  errno = 0;
  if (!output.Open(name) || !stream.Attach(output.Descriptor())) {
    const int error = errno;
    output.Abandon();
    return error != 0 ? std::strerror(error) : "not a regular file";
  }
  stream.Write(text);
  if (!stream.Close()) {
    const int error = errno;
    output.Abandon();
    return std::strerror(error);
  }
  if (!output.Commit()) return std::strerror(errno);
  return {};
}
