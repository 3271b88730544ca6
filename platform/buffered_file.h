// A file read and written through one buffer of 64 KiB, byte by byte if need be; the stream of a
// large file may move its bytes on a thread of its own (FileThread) instead.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_thread.h"
#include "platform/heap_budget.h"

namespace varnel {

class BufferedFile {
 public:
  static constexpr std::size_t BufferSize = 65536;
  enum class Mode {
    Read,    // an existing regular file, from its start
    Update,  // an existing regular file, read and written, from its start
  };

  BufferedFile() = default;
  ~BufferedFile() { close(); }
  BufferedFile(const BufferedFile&) = delete;
  BufferedFile& operator=(const BufferedFile&) = delete;

  // False when the file cannot be opened (missing, no regular file, no permission).
  bool open(const std::string& name, Mode mode);
  // The regular file of a descriptor that stays its owner's, read and written from its start;
  // Close lets the descriptor go without closing it. False for no regular file.
  bool attach(int descriptor);
  // A stream may move its bytes on a thread of its own (FileThread), through larger buffers so
  // that the thread is woken seldom: ThreadBufferSize each, and so many of them in all.
  static constexpr std::size_t ThreadBufferSize = std::size_t{512} << 10;
  static constexpr std::size_t WriteBehindBytes = ThreadBufferSize * 4;
  // A stream read ahead holds one buffer while the thread reads into the others one after
  // another, so that a read that comes late (the thread waited long to run again) is made up
  // for by those before it; four buffers fill one huge page.
  static constexpr std::size_t ReadsAhead = 3;
  static constexpr std::size_t ReadAheadBytes = ThreadBufferSize * (ReadsAhead + 1);
  // Fewer bytes than this are moved as fast without the thread.
  static constexpr std::int64_t ThreadWorthFrom = ThreadBufferSize * 4;
  // From now on a full buffer is written on the thread while the next one fills; the charge
  // (of WriteBehindBytes) pays for the buffers. A failed write shows at Close. False (nothing
  // changed) when no thread can be started.
  bool writeBehind(BudgetCharge charge);
  bool writesBehind() const { return thread_ && !readingAhead_; }
  // While writing behind: the patches (in ascending order of offset) are written over what the
  // file holds after the bytes written so far, on the thread.
  void patchBehind(std::vector<FilePatch> patches);
  // For a stream that is only read: from now on the next buffer is read on the thread while
  // this one is used; the charge (of ReadAheadBytes and what the hook's work needs) pays for
  // the buffers. The hook, when given, is told of each read on the thread. A seek elsewhere
  // wastes the read in flight. False (nothing changed) when no thread can be started.
  bool readAhead(BudgetCharge charge, FileThread::ReadHook readHook = {});
  // While reading ahead: the buffer that holds the bytes peek() gives, by the number its read
  // hook was told, and the offset of the first of them in it.
  struct ThreadBufferPlace {
    std::size_t buffer = 0;
    std::size_t offset = 0;
  };
  std::optional<ThreadBufferPlace> threadBufferPlace() const {
    if (!readingAhead_) return std::nullopt;
    return ThreadBufferPlace{threadBuffer_, pos_};
  }
  bool hasThread() const { return thread_ != nullptr; }
  // Lets the thread and its buffers go, and with them their charge, once what was handed to it
  // is done; the stream goes on at its position through one buffer of BufferSize.
  void stopThread();
  // Writes what is buffered and closes; false when any write since Open or Attach failed.
  bool close();
  bool isOpen() const { return fd_ >= 0; }

  // The next byte, or -1 at the end of the file or on an error (which Failed() then reports).
  int readByte() {
    if (pos_ < length_) return static_cast<unsigned char>(buffer_[pos_++]);
    return refill() ? static_cast<unsigned char>(buffer_[pos_++]) : -1;
  }
  // The bytes buffered from the position on (refilled when none are), without consuming them;
  // empty at the end of the file.
  std::string_view peek() {
    if (pos_ == length_ && !refill()) return {};
    return {buffer_ + pos_, length_ - pos_};
  }
  // Consumes n bytes of what Peek() gave.
  void skip(std::size_t n) { pos_ += n; }

  void writeByte(std::uint8_t byte) {
    if (pos_ == capacity_) startBufferAt(position());
    if (!buffer_) return;
    buffer_[pos_] = static_cast<char>(byte);
    markDirty(pos_, pos_ + 1);
    if (++pos_ > length_) length_ = pos_;
  }
  void write(std::string_view data) {
    if (data.size() <= capacity_ - pos_ && buffer_) {  // the common case: it fits the buffer
      std::memcpy(buffer_ + pos_, data.data(), data.size());
      markDirty(pos_, pos_ + data.size());
      pos_ += data.size();
      if (pos_ > length_) length_ = pos_;
      return;
    }
    writeAcrossBuffers(data);
  }

  // Room for n bytes at the end of the buffered bytes, for the caller to fill in place and then
  // to pass, all of them or fewer, to Wrote (what lies past them is no part of the file);
  // nullptr when the file is not open, the cursor is not at the end of the buffered bytes or
  // the rest of the buffer is shorter (Write then splits the bytes, so that the buffers go to
  // the file whole).
  char* room(std::size_t n) {
    if (pos_ == capacity_) startBufferAt(position());
    if (!buffer_ || pos_ != length_ || n > capacity_ - pos_) return nullptr;
    return buffer_ + pos_;
  }
  // The first n bytes of Room() are written at the cursor.
  void wrote(std::size_t n) {
    markDirty(pos_, pos_ + n);
    pos_ += n;
    if (pos_ > length_) length_ = pos_;
  }

  bool seek(std::int64_t offset);
  bool seekToEnd();
  std::int64_t position() const { return start_ + static_cast<std::int64_t>(pos_); }
  std::int64_t size();

  // A read ran past the end, or a read, write or seek went wrong.
  bool failed() const { return failed_; }
  void clearError() { failed_ = false; }

 private:
  void start(int fd, bool owned);
  bool startThread(std::size_t buffers, BudgetCharge charge, FileThread::ReadHook readHook = {});
  void useOwnBuffer();
  bool refill();
  ssize_t readAheadAtStart();
  void readAheadAt(std::int64_t offset);
  void wasteReadsAhead();
  void writeAcrossBuffers(std::string_view data);
  void flush();
  void startBufferAt(std::int64_t offset);
  void markDirty(std::size_t from, std::size_t to) {
    if (dirtyFrom_ == dirtyTo_) {
      dirtyFrom_ = from;
      dirtyTo_ = to;
      return;
    }
    if (from < dirtyFrom_) dirtyFrom_ = from;
    if (to > dirtyTo_) dirtyTo_ = to;
  }

  int fd_ = -1;
  std::unique_ptr<char[]> ownBuffer_;  // buffer_ while no thread lends one
  char* buffer_ = nullptr;
  std::size_t capacity_ = BufferSize;   // of buffer_
  std::unique_ptr<FileThread> thread_;  // writes full buffers or reads the next, when set
  bool readingAhead_ = false;
  std::size_t threadBuffer_ = 0;  // while reading ahead: buffer_ among the thread's, by number
  std::array<std::int64_t, ReadsAhead> aheadOffsets_{};  // of the reads in flight, in order
  std::size_t readsInFlight_ = 0;
  std::int64_t aheadEnd_ = 0;  // where the last read asked for ends
  std::size_t aheadSize_ = 0;  // of the next read: doubled after each up to the buffer's size
  std::int64_t start_ = 0;     // file offset of buffer_[0]
  std::size_t length_ = 0;     // valid bytes in the buffer
  std::size_t pos_ = 0;        // the cursor, at most length_
  std::size_t dirtyFrom_ = 0, dirtyTo_ = 0;  // bytes to write back
  bool owned_ = false;                       // Close closes the descriptor
  bool failed_ = false;
  bool writeFailed_ = false;  // kept until the next Open or Attach, whatever ClearError does
};

}  // namespace varnel
