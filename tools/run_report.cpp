#include "tools/run_report.h"

#include <algorithm>
#include <array>
#include <fstream>

#include "asm/errors.h"
#include "platform/cp437.h"

FilePosition PositionInFile(const std::string& fileName, std::int64_t offset) {
  FilePosition position;
  std::ifstream in(fileName, std::ios::binary);
  std::array<char, 8192> buffer;
  std::int64_t lineStart = 0;
  std::int64_t consumed = 0;
  while (in && consumed < offset) {
    const auto wanted = static_cast<std::streamsize>(
        std::min<std::int64_t>(offset - consumed, static_cast<std::int64_t>(buffer.size())));
    in.read(buffer.data(), wanted);
    const std::streamsize got = in.gcount();
    for (std::streamsize i = 0; i < got; ++i) {
      if (buffer[i] == '\n') {
        ++position.Line;
        lineStart = consumed + i + 1;
      }
    }
    consumed += got;
  }
  position.Column = consumed - lineStart + 1;
  return position;
}

std::string RunReport(const AsmState& s) {
  if (s.ErrorCode == ErrNone) return varnel::Cp437ToUtf8(ErrorMessage(ErrNone));
  const FilePosition at = PositionInFile(s.CurrentFileName, s.ErrorStart);
  std::string message(ErrorMessage(s.ErrorCode));
  message += s.ErrorDetail;
  return s.CurrentFileName + ":" + std::to_string(at.Line) + ":" + std::to_string(at.Column) +
         ": " + varnel::Cp437ToUtf8(message);
}
