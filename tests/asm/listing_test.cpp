#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "asm/listing.h"
#include "asm/lists.h"
#include "asm/text.h"
#include "platform/buffered_file.h"
#include "tests/asm/run.h"

using namespace varnel::assembler;

namespace varnel::test {

namespace {

const std::string Separator = "\r\n" + std::string(78, '-') + "\r\n\r\n";

std::string Entry(const std::string& name, const std::string& value) {
  return PadRight(name, 32) + "=" + value + "  ";
}

TEST(AsmListing, LinesDuringTheRun) {
  struct Case {
    const char* name;
    std::string source;
    std::string listing;
  } cases[] = {
      {"five words take two lines", " DW 1,2,3,4,5\r\n",
       "0000:0001 0002 0003 0004 | DW 1,2,3,4,5\r\n    :0005                |\r\n"},
      {"label only, empty line skipped", "L:\r\n\r\n", "0000:                    |L:\r\n"},
      {"line ending in a line feed alone", " DW 7\n", "0000:0007                | DW 7\n"},
      {"forward reference as placeholder", " ADD FWD, 5\r\nFWD:\r\n",
       "0000:09A0 XXXX 0005      | ADD FWD, 5\r\n0003:                    |FWD:\r\n"},
      {"known label shows its value", " ADD 1, 2\r\nL: ADD L, 1\r\n",
       "0000:09A0 0001 0002      | ADD 1, 2\r\n0003:09A0 0003 0001      |L: ADD L, 1\r\n"},
      {"data section unlisted", " DATA\r\nB: BW 2\r\n CODE\r\n DW B\r\n",
       "0000:XXXX                | DW B\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(AssembleText(c.source, false).listing, c.listing) << c.name;
}

TEST(AsmListing, FinishedListingPatchesMarksAndAddsTheSymbolTable) {
  EXPECT_EQ(AssembleText(" ADD FWD, 5\r\nFWD:\r\n").listing,
            "0000:09A0 0003_0005      | ADD FWD, 5\r\n0003:                    |FWD:\r\n" +
                Separator + Entry("FWD", "0003"));
  EXPECT_EQ(AssembleText("ORIGIN 5\r\nL: ADD L, 1\r\n").listing,
            "0005:                    |ORIGIN 5\r\n0005:09A0 0005 0001      |L: ADD L, 1\r\n" +
                Separator + Entry("L", "0005"));
}

TEST(AsmListing, PatchesContinuationLinesAndStepsOverUnlistedWords) {
  const std::string listing =
      AssembleText(" BW 3\r\n DW 1,2,3,4,F\r\n NOLIST\r\n DW F\r\n LIST\r\n DW F\r\nF:\r\n")
          .listing;
  EXPECT_EQ(listing,
            "0003:                    | BW 3\r\n"
            "0003:0001 0002 0003 0004 | DW 1,2,3,4,F\r\n"
            "    :000A_               |\r\n"
            "0009:000A_               | DW F\r\n"
            "000A:                    |F:\r\n" +
                Separator + Entry("F", "000A"));
}

TEST(AsmListing, SymbolTableLeavesOutLocalsAndConstantsTwoEntriesALine) {
  const std::string listing =
      AssembleText("START:\r\n.X:\r\n EQU SIZE 4\r\nSTOP: DW STOP\r\n").listing;
  const std::size_t table = listing.find(Separator);
  ASSERT_NE(table, std::string::npos);
  EXPECT_EQ(listing.substr(table + Separator.size()),
            Entry("START", "0000") + Entry("STOP", "0000") + "\r\n");
}

// Names of every length from 1 to 40 in a scrambled order, each at an address of its own, and
// two whose first 32 characters are the same: the table, larger than the stream's buffer so that
// its lines cross from one buffer into the next, holds them in byte order of their stored
// names, equal ones newest first, with their values.
TEST(AsmListing, SymbolTableSortsNamesOfEveryLengthAcrossBuffers) {
  constexpr int codes = 2503;  // a prime, so that 1009 * i % codes visits every code once
  std::vector<std::pair<std::string, std::uint16_t>> labels;
  std::set<std::string> names;
  for (int i = 0; i < codes; ++i) {
    std::string name;
    for (int code = 1009 * i % codes; name.size() < 3; code /= 26) name += char('A' + code % 26);
    name.resize(1 + i % 40, 'Q');
    if (names.insert(name).second) labels.emplace_back(name, labels.size());
  }
  const std::string shared(32, 'Z');
  labels.emplace_back(shared + "OLDER", labels.size());
  labels.emplace_back(shared + "NEWER", labels.size());
  std::string source;
  for (const auto& [name, value] : labels) source += name + ": DW 0\r\n";
  for (auto& [name, value] : labels) name.resize(std::min<std::size_t>(name.size(), 32));
  std::reverse(labels.begin(), labels.end());  // newest first, as the list is walked
  std::stable_sort(labels.begin(), labels.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string table;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    table += Entry(labels[i].first, HexWord(labels[i].second)) + (i % 2 == 1 ? "\r\n" : "");
  }
  ASSERT_GT(table.size(), BufferedFile::BufferSize);
  const std::string listing = AssembleText(source).listing;
  const std::size_t start = listing.find(Separator);
  ASSERT_NE(start, std::string::npos);
  EXPECT_EQ(listing.substr(start + Separator.size()), table);
}

TEST(AsmListing, UndefinedLabelIsListedWithZero) {
  const std::string listing = AssembleText(" DW GONE\r\n").listing;
  EXPECT_EQ(listing, "0000:0000_               | DW GONE\r\n" + Separator + Entry("GONE", "0000"));
}

TEST(AsmListing, UnfinishedAfterAnError) {
  const std::string listing = AssembleText(" DW FWD\r\n FOO\r\nFWD:\r\n").listing;
  EXPECT_EQ(listing, "0000:XXXX                | DW FWD\r\n0001:                    | FOO\r\n");
}

// A listing line cut at 255 characters runs into the next one; every cell is patched still.
TEST(AsmListing, LongSourceLinesDoNotHideTheNextCells) {
  const std::string comment = " ;" + std::string(240, 'c');
  const std::string first = "0000:XXXX                | DW FWD" + comment;
  const std::string listing =
      AssembleText(" DW FWD" + comment + "\r\n DW FWD\r\n DW FWD" + comment + "\r\nFWD:\r\n")
          .listing;
  const std::string expected = "0000:0003_" + first.substr(10, 245) + "0001:0003_" +
                               std::string(15, ' ') + "| DW FWD\r\n0002:0003_";
  EXPECT_EQ(listing.substr(0, expected.size()), expected);
  EXPECT_NE(listing.find("|FWD:\r\n" + Separator + Entry("FWD", "0003")), std::string::npos);
}

TEST(AsmListing, EveryCellIsPatchedAcrossBufferBoundaries) {
  std::string source;
  for (int i = 0; i < 1000; ++i) source += " DW F,F,F,F,F" + std::string(i % 3, ' ') + "\r\n";
  source += "F:\r\n";
  const std::string listing = AssembleText(source).listing;
  EXPECT_EQ(listing.find("XXXX"), std::string::npos);
  EXPECT_EQ(listing.find("    :XXXX"), std::string::npos);
  std::size_t patched = 0;
  for (std::size_t at = 0; (at = listing.find("1388_", at)) != std::string::npos; ++at) ++patched;
  EXPECT_EQ(patched, 5000u);
}

// Comments and blank lines of every length, a word between them now and then, in sources that
// fill many buffers, with and without the threads of a large file: each comment is listed
// whole, or cut where the listing's line ends, beside the address of its place.
TEST(AsmListing, CommentsAreListedWholeAcrossBufferBoundaries) {
  for (const int lines : {4000, 60000}) {
    std::string source;
    std::string expected;
    unsigned address = 0;
    for (int i = 0; i < lines; ++i) {
      char cells[32];
      std::snprintf(cells, sizeof cells, "%04X:", address);
      if (i % 97 == 96) {
        source += " DW 1\r\n";
        expected += std::string(cells) + "0001" + std::string(16, ' ') + "| DW 1\r\n";
        ++address;
      } else if (i % 11 == 5) {
        source += "\r\n";
      } else {
        const std::string line = ";" + std::string(i * 7919 % 300, 'a' + i % 26) + "\r\n";
        source += line;
        expected += std::string(cells) + std::string(20, ' ') + "|" + line.substr(0, 229);
      }
    }
    EXPECT_EQ(AssembleText(source, false).listing, expected) << lines << " lines";
  }
}

TEST(AsmListing, CellsUnderNolistAreNotPatched) {
  const std::string listing = AssembleText(" NOLIST\r\n DW F\r\n LIST\r\n DW F\r\nF:\r\n").listing;
  EXPECT_EQ(listing, "0001:0002_               | DW F\r\n0002:                    |F:\r\n" +
                         Separator + Entry("F", "0002"));
}

}  // namespace

}  // namespace varnel::test
