#include "asm/listing_thread.h"

#include <pthread.h>

#include <new>
#include <numeric>
#include <system_error>

#include "asm/listed_lines.h"
#include "asm/text.h"
#include "platform/large_pages.h"
#include "platform/signals_blocked.h"

namespace varnel::assembler {

void ListingThread::BlockRelease::operator()(Plan* block) const {
  varnel::LargePageMemory()->deallocate(block, PlanBytes);
}

std::unique_ptr<ListingThread> ListingThread::start(varnel::BufferedFile& stream,
                                                    std::vector<ListedCell>& cells,
                                                    varnel::BudgetCharge charge) {
  try {
    return std::unique_ptr<ListingThread>(new ListingThread(stream, cells, std::move(charge)));
  } catch (const std::system_error&) {  // no thread
    return nullptr;
  } catch (const std::bad_alloc&) {  // no buffers
    return nullptr;
  }
}

// The buffers lie in one block, on one huge page where the system grants it, so that filling
// them takes one page fault, not 512.
ListingThread::ListingThread(varnel::BufferedFile& stream, std::vector<ListedCell>& cells,
                             varnel::BudgetCharge charge)
    : stream_(stream),
      block_(static_cast<Plan*>(varnel::LargePageMemory()->allocate(PlanBytes, alignof(Plan)))),
      charge_(std::move(charge)),
      plan_(block_.get()),
      cells_(cells),
      cellsPlaced_(cells.size()) {
  const varnel::SignalsBlocked blocked;  // signals stay with the program's other threads
  thread_ = std::thread([this] { run(); });
}

ListingThread::~ListingThread() {
  endRun();
  std::unique_lock lock(mutex_);
  if (recordsUsed_ > 0) {
    records_[handedCount_ % PlanBuffers] = recordsUsed_;
    ++handedCount_;
  }
  ending_ = true;
  lock.unlock();
  handed_.notify_one();
  thread_.join();
  placeCells(handedCount_);
}

std::int64_t ListingThread::nextLineOffset() {
  endRun();
  makeRoom(MaxText, 0);
  return static_cast<std::int64_t>((filling_ * MostRecords + recordsUsed_) << PlaceBits);
}

void ListingThread::listText(std::string_view listed) {
  endRun();
  makeRoom(listed.size(), 0);
  listed.copy(plan_->Text.data() + textUsed_, listed.size());
  textUsed_ += listed.size();
  plan_->Records[recordsUsed_++] = {0, 0, static_cast<std::uint32_t>(listed.size()), 0};
}

// A run at a new address, or where the buffer is full.
void ListingThread::startRun(std::uint16_t address, std::string_view bytes,
                             std::span<const std::uint8_t> lengths) {
  if (lengths.size() > MostLinesAtOnce) {
    const std::span<const std::uint8_t> first = lengths.first(MostLinesAtOnce);
    const std::size_t size = std::reduce(first.begin(), first.end(), std::size_t{0});
    startRun(address, bytes.substr(0, size), first);
    return listLinesWithoutWords(address, bytes.substr(size), lengths.subspan(first.size()));
  }
  endRun();
  makeRoom(bytes.size(), lengths.size());
  runAddress_ = address;
  runLine_ = linesUsed_;
  runText_ = textUsed_;
  listLinesWithoutWords(address, bytes, lengths);
}

// The run's record.
void ListingThread::endRun() {
  if (runAddress_ == NoRun) return;
  plan_->Records[recordsUsed_++] = {0, static_cast<std::uint32_t>(linesUsed_ - runLine_),
                                    static_cast<std::uint32_t>(textUsed_ - runText_),
                                    static_cast<std::uint16_t>(runAddress_)};
  runAddress_ = NoRun;
}

// Room for a record of so many bytes and lines: in the buffer being filled, else in the next.
void ListingThread::makeRoom(std::size_t bytes, std::size_t lines) {
  if (recordsUsed_ < MostRecords && hasRoom(bytes, lines)) return;
  handOver();
}

// The buffer filled goes to the thread; the next one is filled once the thread has listed
// what it held before, and the cells of that are given their offsets first.
void ListingThread::handOver() {
  std::unique_lock lock(mutex_);
  records_[handedCount_ % PlanBuffers] = recordsUsed_;
  ++handedCount_;
  lock.unlock();
  handed_.notify_one();
  lock.lock();
  freed_.wait(lock, [this] { return handedCount_ - listedCount_ < PlanBuffers; });
  const std::uint64_t listed = listedCount_;
  lock.unlock();
  placeCells(listed);
  filling_ = handedCount_;
  plan_ = block_.get() + filling_ % PlanBuffers;
  recordsUsed_ = linesUsed_ = textUsed_ = 0;
}

// The cells of the lines in the buffers listed so far (not yet filled again) get their
// offsets in the file.
void ListingThread::placeCells(std::uint64_t buffersListed) {
  for (; cellsPlaced_ < cells_.size(); ++cellsPlaced_) {
    ListedCell& cell = cells_[cellsPlaced_];
    const auto mark = static_cast<std::uint64_t>(cell.Offset);
    const std::uint64_t record = mark >> PlaceBits;
    if (record / MostRecords >= buffersListed) return;
    const Plan& plan = block_[record / MostRecords % PlanBuffers];
    cell.Offset = plan.Records[record % MostRecords].Position +
                  static_cast<std::int64_t>(mark & ((1 << PlaceBits) - 1));
  }
}

void ListingThread::run() {
  pthread_setname_np(pthread_self(), "listing thread");  // as tools like top and perf show it
  std::unique_lock lock(mutex_);
  for (;;) {
    handed_.wait(lock, [this] { return ending_ || listedCount_ < handedCount_; });
    if (listedCount_ == handedCount_) return;  // ending, with everything listed
    const std::size_t buffer = listedCount_ % PlanBuffers;
    const std::size_t records = records_[buffer];
    lock.unlock();
    list(block_[buffer], records);
    lock.lock();
    ++listedCount_;
    freed_.notify_one();
  }
}

// The records of a buffer into the stream.
void ListingThread::list(Plan& plan, std::size_t records) {
  const std::uint8_t* lengths = plan.Lengths.data();
  const char* text = plan.Text.data();
  for (Record& record : std::span(plan.Records).first(records)) {
    if (record.Lines == 0) {
      record.Position = stream_.position();
      stream_.write({text, record.Bytes});
    } else {
      WriteLinesWithoutWords(stream_, record.Address, {text, record.Bytes},
                             {lengths, record.Lines});
    }
    lengths += record.Lines;
    text += record.Bytes;
  }
}

}  // namespace varnel::assembler
