#include "platform/buffered_file.h"

#include <sys/stat.h>

namespace varnel {

namespace {

bool IsRegularFile(std::FILE* file) {
  struct stat info {};
  return fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode);
}

const char* ModeText(BufferedFile::Mode mode) {
  switch (mode) {
    case BufferedFile::Mode::Read:
      return "rb";
    case BufferedFile::Mode::Create:
      return "wb";
    case BufferedFile::Mode::Update:
      return "r+b";
  }
  return "rb";
}

}  // namespace

bool BufferedFile::Open(const std::string& name, Mode mode) {
  Close();
  std::FILE* file = std::fopen(name.c_str(), ModeText(mode));
  if (!file) return false;
  if (!IsRegularFile(file)) {
    std::fclose(file);
    return false;
  }
  buffer_ = std::make_unique<char[]>(BufferSize);
  std::setvbuf(file, buffer_.get(), _IOFBF, BufferSize);
  file_ = file;
  last_ = Operation::None;
  failed_ = false;
  return true;
}

void BufferedFile::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  buffer_.reset();
  failed_ = false;
}

void BufferedFile::PrepareFor(Operation op) {
  // A stream that is read and written needs a seek between the two directions.
  if (last_ != Operation::None && last_ != op) std::fseek(file_, 0, SEEK_CUR);
  last_ = op;
}

void BufferedFile::Write(std::string_view data) {
  if (!file_) return;
  PrepareFor(Operation::Write);
  if (std::fwrite(data.data(), 1, data.size(), file_) != data.size()) failed_ = true;
}

bool BufferedFile::Seek(std::int64_t offset) {
  if (!file_) return false;
  last_ = Operation::None;
  if (fseeko(file_, offset, SEEK_SET) != 0) {
    failed_ = true;
    return false;
  }
  return true;
}

bool BufferedFile::SeekToEnd() {
  if (!file_) return false;
  last_ = Operation::None;
  if (fseeko(file_, 0, SEEK_END) != 0) {
    failed_ = true;
    return false;
  }
  return true;
}

std::int64_t BufferedFile::Position() {
  if (!file_) return 0;
  const off_t position = ftello(file_);
  return position < 0 ? 0 : position;
}

std::int64_t BufferedFile::Size() {
  if (!file_) return 0;
  std::fflush(file_);
  struct stat info {};
  return fstat(fileno(file_), &info) == 0 ? info.st_size : 0;
}

void BufferedFile::ClearError() {
  if (file_) std::clearerr(file_);
  failed_ = false;
}

}  // namespace varnel
