// The listing's thread writes the bytes the stream would have been given in the line loop, and
// every cell noted meanwhile ends with its offset in the file, however the lines are handed
// over: long and short runs, blank lines, lines cut at the listing's line end, addresses that
// change, listing lines as they stand between them, and more than the buffers hold at once.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "asm/listed_lines.h"
#include "asm/listing_thread.h"
#include "platform/buffered_file.h"
#include "platform/heap_budget.h"
#include "tests/support/scratch_directory.h"

using namespace varnel::assembler;

namespace varnel::test {

namespace {

// What the line loop hands to the listing: lines without words, or a listing line as it stands
// with a cell noted in it.
struct Step {
  std::uint16_t address = 0;
  std::string bytes;
  std::vector<std::uint8_t> lengths;  // empty: a listing line as it stands
};

std::string Line(std::size_t length, char c) {
  if (length < 2) return std::string(length, c);
  return std::string(length - 2, c) + "\r\n";
}

// Several times what the thread's buffers hold, in all the kinds of steps.
std::vector<Step> Steps() {
  std::vector<Step> steps;
  std::size_t bytes = 0;
  std::uint16_t address = 0x100;
  for (unsigned i = 0; bytes < 3 * ListingThread::PlanBytes; ++i) {
    Step& step = steps.emplace_back();
    step.address = address;
    const std::size_t lines = i % 17 == 3 ? 1000 : i * 7 % 65 + 1;
    if (i % 5 == 2) {
      step.bytes = "0100:0001                |" + Line(i % 40 + 2, 'w');
    } else {
      for (std::size_t l = 0; l < lines; ++l) {
        const std::size_t length = (i * 31 + l * 97) % 256;  // blank ones and cut ones too
        const std::string line =
            length % 9 == 0 ? "\r\n" : Line(length, static_cast<char>('a' + l % 26));
        step.bytes += line;
        step.lengths.push_back(static_cast<std::uint8_t>(line.size()));
      }
    }
    bytes += step.bytes.size();
    if (i % 11 == 0) ++address;
  }
  return steps;
}

// The listing of the steps, and the offsets noted for a cell five bytes into each listing line
// as it stands.
struct Listed {
  std::string file;
  std::vector<std::int64_t> cells;
};

Listed ListOnTheLoop(const ScratchDirectory& dir, const std::vector<Step>& steps) {
  BufferedFile stream;
  EXPECT_TRUE(stream.open(dir.file("LOOP.LST"), BufferedFile::Mode::Update));
  Listed listed;
  for (const Step& step : steps) {
    if (step.lengths.empty()) {
      listed.cells.push_back(stream.position() + 5);
      stream.write(step.bytes);
    } else {
      WriteLinesWithoutWords(stream, step.address, step.bytes, step.lengths);
    }
  }
  EXPECT_TRUE(stream.close());
  listed.file = dir.read("LOOP.LST");
  return listed;
}

Listed ListOnTheThread(const ScratchDirectory& dir, const std::vector<Step>& steps) {
  BufferedFile stream;
  EXPECT_TRUE(stream.open(dir.file("THREAD.LST"), BufferedFile::Mode::Update));
  std::vector<ListedCell> cells;
  {
    const std::unique_ptr<ListingThread> thread =
        ListingThread::start(stream, cells, BudgetCharge(ListingThread::PlanBytes));
    EXPECT_NE(thread, nullptr);
    for (const Step& step : steps) {
      if (step.lengths.empty()) {
        cells.push_back({thread->nextLineOffset() + 5, step.address});
        thread->listText(step.bytes);
      } else {
        thread->listLinesWithoutWords(step.address, step.bytes, step.lengths);
      }
    }
  }
  EXPECT_TRUE(stream.close());
  Listed listed{dir.read("THREAD.LST"), {}};
  for (const ListedCell& cell : cells) listed.cells.push_back(cell.Offset);
  return listed;
}

TEST(ListingThread, WritesWhatTheLoopWouldWriteAndPlacesEveryCell) {
  ScratchDirectory dir;
  const std::vector<Step> steps = Steps();
  const std::size_t before = HeapFree();
  const Listed loop = ListOnTheLoop(dir, steps);
  const Listed thread = ListOnTheThread(dir, steps);
  EXPECT_EQ(HeapFree(), before);
  ASSERT_EQ(thread.file.size(), loop.file.size());
  EXPECT_TRUE(thread.file == loop.file);
  EXPECT_EQ(thread.cells, loop.cells);
  EXPECT_GT(loop.cells.size(), 0u);
}

}  // namespace

}  // namespace varnel::test
