// A file read and written through one 8192-byte buffer, byte by byte if need be.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace varnel {

class BufferedFile {
 public:
  static constexpr std::size_t BufferSize = 8192;
  enum class Mode {
    Read,    // an existing regular file, from its start
    Create,  // a new empty file; an existing one is replaced
    Update,  // an existing regular file, read and written, from its start
  };

  BufferedFile() = default;
  ~BufferedFile() { Close(); }
  BufferedFile(const BufferedFile&) = delete;
  BufferedFile& operator=(const BufferedFile&) = delete;

  // False when the file cannot be opened (missing, a directory, no permission).
  bool Open(const std::string& name, Mode mode);
  void Close();
  bool IsOpen() const { return file_ != nullptr; }

  // The next byte, or -1 at the end of the file or on an error (which Failed() then reports).
  int ReadByte() {
    if (!file_) return -1;
    PrepareFor(Operation::Read);
    const int byte = getc_unlocked(file_);
    if (byte == EOF) failed_ = true;
    return byte;
  }
  void Write(std::string_view data);
  void WriteByte(std::uint8_t byte) {
    if (!file_) return;
    PrepareFor(Operation::Write);
    if (putc_unlocked(byte, file_) == EOF) failed_ = true;
  }

  bool Seek(std::int64_t offset);
  bool SeekToEnd();
  std::int64_t Position();
  std::int64_t Size();

  // A read ran past the end, or a read, write or seek went wrong.
  bool Failed() const { return failed_; }
  void ClearError();

 private:
  enum class Operation { None, Read, Write };
  void PrepareFor(Operation op);

  std::FILE* file_ = nullptr;
  std::unique_ptr<char[]> buffer_;
  Operation last_ = Operation::None;
  bool failed_ = false;
};

}  // namespace varnel
