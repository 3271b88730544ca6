// A bracketed paste gathered from the pieces the terminal delivers.
#include <gtest/gtest.h>

#include <string>

#include "ui/terminal/paste_collector.h"

namespace varnel::test {
namespace {

// The text cut into pieces of `size` bytes: the closing sequence falls across them in every way.
PasteCollector Collect(std::string_view input, std::size_t size, std::size_t limit = 1000) {
  PasteCollector paste(limit);
  for (std::size_t at = 0; at < input.size(); at += size)
    if (paste.add(input.substr(at, size))) break;
  return paste;
}

TEST(PasteCollector, TheClosingSequenceIsFoundHoweverThePiecesCutIt) {
  for (std::size_t size = 1; size <= 12; ++size) {
    const PasteCollector paste = Collect("ab\x1B[2\x1B[201~cd", size);
    EXPECT_EQ(paste.bytes(), "ab\x1B[2") << size;
    const std::string after = "cd";
    EXPECT_TRUE(after.starts_with(paste.after())) << size;
  }
}

TEST(PasteCollector, APauseEndsThePasteAndAHeldBackBeginningIsText) {
  PasteCollector paste(1000);
  EXPECT_FALSE(paste.add("x\x1B[20"));
  paste.finish();
  EXPECT_EQ(paste.bytes(), "x\x1B[20");
  EXPECT_EQ(paste.after(), "");
}

TEST(PasteCollector, OnlyTheLimitIsKeptAndTheRestIsLookedThroughForTheEnd) {
  const std::string huge(1 << 20, 'x');
  const PasteCollector paste = Collect(huge + "\x1B[201~z", 4096, 100);
  EXPECT_EQ(paste.bytes(), std::string(100, 'x'));
  EXPECT_EQ(paste.after(), "z");
}

}  // namespace
}  // namespace varnel::test
