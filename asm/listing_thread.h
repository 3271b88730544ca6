// The line loop's listing made on a thread of its own. The loop hands over compact records of
// its lines: the lines without words (most of them) as their lengths and bytes, copied as they
// come, one run of them for each address; any other listing line as its finished bytes. The
// thread turns them into the listing's lines and writes them through the listing's stream, so
// that the listing's bytes are made, and read for the file, on one core. The records go
// through a few buffers used in turn: the loop fills one while the thread takes the others,
// and waits only when all are handed over.
#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>
#include <thread>
#include <vector>

#include "asm/listed_cell.h"
#include "platform/buffered_file.h"
#include "platform/heap_budget.h"

namespace varnel::assembler {

class ListingThread {
 public:
  static constexpr std::size_t PlanBufferSize = std::size_t{256} << 10;
  static constexpr std::size_t PlanBuffers = 8;
  static constexpr std::size_t PlanBytes = PlanBufferSize * PlanBuffers;

  // The thread for the stream, which is the thread's until it ends, and for the cells noted
  // (their offsets are made once their lines are listed: see nextLineOffset); the charge pays
  // for the buffers. Nothing when no thread can be started or no memory is there for the
  // buffers.
  static std::unique_ptr<ListingThread> start(varnel::BufferedFile& stream,
                                              std::vector<ListedCell>& cells,
                                              varnel::BudgetCharge charge);
  // Ends the thread once everything handed over is in the stream, every cell with its offset.
  ~ListingThread();
  ListingThread(const ListingThread&) = delete;
  ListingThread& operator=(const ListingThread&) = delete;

  // The listing lines of lines without words, one after another in `bytes`, lengths[i] long,
  // at that address; blank ones are not listed. Inline: most lines are listed so.
  void listLinesWithoutWords(std::uint16_t address, std::string_view bytes,
                             std::span<const std::uint8_t> lengths) {
    if (address != runAddress_ || !hasRoom(bytes.size(), lengths.size())) {
      return startRun(address, bytes, lengths);
    }
    std::memcpy(plan_->Text.data() + textUsed_, bytes.data(), bytes.size());
    textUsed_ += bytes.size();
    if (lengths.size() == 1) {  // a line with a field: no call for one byte
      plan_->Lengths[linesUsed_] = lengths[0];
    } else {
      std::memcpy(plan_->Lengths.data() + linesUsed_, lengths.data(), lengths.size());
    }
    linesUsed_ += lengths.size();
  }
  // The offset to note for a cell `at` bytes into the listing line that listText is given
  // next: a mark of that line's record, which the cell's offset in the file replaces once the
  // thread has listed the line, so that the loop need not count the listing's bytes.
  std::int64_t nextLineOffset();
  // Bytes of the listing as they stand, at most a listing line.
  void listText(std::string_view listed);

 private:
  static constexpr std::size_t CacheLine = 64;
  // A record: a run of lines without words (their lengths in the buffer's lengths, in turn), or
  // listing bytes as they stand; the bytes of both in the buffer's text, in turn.
  struct Record {
    std::int64_t Position = 0;  // of bytes as they stand in the file, once listed
    std::uint32_t Lines = 0;    // none: the bytes are listed as they stand
    std::uint32_t Bytes = 0;
    std::uint16_t Address = 0;
  };
  static constexpr std::size_t MostRecords = 2048;
  static constexpr std::size_t MostLines = std::size_t{16} << 10;
  struct Plan {
    std::array<Record, MostRecords> Records;
    std::array<std::uint8_t, MostLines> Lengths;
    std::array<char, PlanBufferSize - sizeof Records - sizeof Lengths> Text;
  };
  static_assert(sizeof(Plan) == PlanBufferSize);
  // Lines taken into a buffer at a time: a call with more (which the line reader never makes)
  // is taken in parts, so that each fits an empty buffer.
  static constexpr std::size_t MostLinesAtOnce = 256;
  static_assert(MostLinesAtOnce <= MostLines && MostLinesAtOnce * 255 <= sizeof(Plan::Text));
  // No run's address: the next lines without words start a run.
  static constexpr std::uint32_t NoRun = 0x10000;
  // A cell's mark: the record's number among all handed over, then the cell's place in its
  // line in the last byte.
  static constexpr int PlaceBits = 8;

  ListingThread(varnel::BufferedFile& stream, std::vector<ListedCell>& cells,
                varnel::BudgetCharge charge);
  bool hasRoom(std::size_t bytes, std::size_t lines) const {
    return textUsed_ + bytes <= plan_->Text.size() && linesUsed_ + lines <= MostLines;
  }
  void startRun(std::uint16_t address, std::string_view bytes,
                std::span<const std::uint8_t> lengths);
  void endRun();
  void makeRoom(std::size_t bytes, std::size_t lines);
  void handOver();
  void placeCells(std::uint64_t buffersListed);
  void run();
  void list(Plan& plan, std::size_t records);

  // What both threads read, what the loop changes for each record and what they share under
  // the lock lie on cache lines of their own, so that no store of the one thread takes a line
  // the other one reads all the time.
  varnel::BufferedFile& stream_;
  struct BlockRelease {
    void operator()(Plan* block) const;
  };
  const std::unique_ptr<Plan[], BlockRelease> block_;  // the buffers, one after another
  const varnel::BudgetCharge charge_;

  // The loop's: the buffer it fills and how far; the run of lines without words it adds to;
  // the cells noted and how many of them have their offsets.
  alignas(CacheLine) Plan* plan_ = nullptr;
  std::size_t recordsUsed_ = 0, linesUsed_ = 0, textUsed_ = 0;
  std::uint32_t runAddress_ = NoRun;
  std::size_t runLine_ = 0, runText_ = 0;  // where the run begins
  std::uint64_t filling_ = 0;              // the number of the buffer filled among all
  std::vector<ListedCell>& cells_;
  std::size_t cellsPlaced_ = 0;

  alignas(CacheLine) std::mutex mutex_;
  std::condition_variable handed_;  // a buffer or the end, for the thread
  std::condition_variable freed_;   // a buffer listed, for the loop
  // Buffers are handed over and listed in turn: the n-th is buffer n % PlanBuffers.
  std::uint64_t handedCount_ = 0;
  std::uint64_t listedCount_ = 0;
  std::array<std::size_t, PlanBuffers> records_{};  // in each buffer handed over
  bool ending_ = false;
  std::thread thread_;  // last: it starts when everything else is made
};

}  // namespace varnel::assembler
