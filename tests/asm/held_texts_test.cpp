// Runs that read held texts in place of their files and write nothing, as an editor's checks do.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "asm/errors.h"
#include "tests/asm/run.h"

namespace varnel::test {

namespace {

// Stands in for the disk by full file name. A null result sends the run to the file itself. The
// pointer leads into the map, so a text must not be changed or removed while a run reads it.
struct HeldTexts : SourceTexts {
  std::map<std::string, std::string> texts;
  const std::string* textOf(const std::string& fullName) const override {
    const auto found = texts.find(fullName);
    return found == texts.end() ? nullptr : &found->second;
  }
};

std::set<std::string> Entries(const ScratchDirectory& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// Assembles PROG.ASM of the directory with outputs turned off and symbols asked for. The options
// only point to the held texts, which therefore have to outlive the run.
AsmOutcome CheckRun(const ScratchDirectory& dir, const HeldTexts& held) {
  varnel::NoKeys keys;
  NullProgress progress;
  AsmOptions options{dir.at("PROG.ASM"), true};
  options.Sources = &held;
  options.OutputsWanted = false;
  options.SymbolsWanted = true;
  return Assemble(options, progress, keys);
}

TEST(HeldTexts, AHeldTextIsAssembledInPlaceOfTheFileAndNothingIsWritten) {
  ScratchDirectory dir;
  dir.file("PROG.ASM", "ADD 1, 2\r\n");
  // Entries compares names alone, so the old content is what would reveal an overwritten object
  // file.
  dir.file("PROG.OBJ", "old");
  HeldTexts held;
  held.texts[dir.at("PROG.ASM")] = "START: ADD 1, 2\r\n  FOO\r\n";
  const std::set<std::string> before = Entries(dir);
  const AsmOutcome outcome = CheckRun(dir, held);
  EXPECT_EQ(outcome.ErrorCode, ErrUnknownCommand);
  EXPECT_EQ(outcome.Line, 2);
  EXPECT_EQ(outcome.Column, 3);
  // Counted from 0 over the whole text: the first line takes 17 characters with its line end, then
  // come two blanks. Line and Column count from 1.
  EXPECT_EQ(outcome.ErrorStart, 19);
  EXPECT_EQ(Entries(dir), before);
  EXPECT_EQ(dir.read("PROG.OBJ"), "old");
}

TEST(HeldTexts, AnIncludeReadsTheHeldTextAndElseTheFile) {
  ScratchDirectory dir;
  dir.file("DISK.ASM", "D: ADD 1, 2\r\n");
  HeldTexts held;
  // The includes name no extension, while the held text is found under HELD.ASM, so the extension
  // is added before the lookup.
  held.texts[dir.at("PROG.ASM")] =
      " INCLUDE " + dir.at("HELD") + "\r\n INCLUDE " + dir.at("DISK") + "\r\n";
  held.texts[dir.at("HELD.ASM")] = "H: ADD 1, 2\r\n X\r\n";
  AsmOutcome outcome = CheckRun(dir, held);
  EXPECT_EQ(outcome.ErrorCode, ErrUnknownCommand);
  EXPECT_EQ(outcome.FileName, dir.at("HELD.ASM"));
  EXPECT_EQ(outcome.Line, 2);
  EXPECT_EQ(outcome.Column, 2);

  held.texts[dir.at("HELD.ASM")] = "H: ADD 1, 2\r\n";
  outcome = CheckRun(dir, held);
  EXPECT_EQ(outcome.ErrorCode, ErrNone);
  ASSERT_EQ(outcome.Symbols.size(), 2u);
  EXPECT_EQ(outcome.Symbols[0].Name, "H");
  EXPECT_EQ(outcome.Symbols[1].Name, "D");
  // The ADD in the held file takes three words, one for the instruction and one for each operand,
  // so D follows at 3.
  EXPECT_EQ(outcome.Symbols[1].Value, 3);
  EXPECT_EQ(Entries(dir), std::set<std::string>{"DISK.ASM"});
}

TEST(HeldTexts, SymbolsAreWhatTheRunKnewWhenItStopped) {
  ScratchDirectory dir;
  HeldTexts held;
  held.texts[dir.at("PROG.ASM")] =
      " EQU N $12\r\nA: ADD 1, 2\r\n.L: DW 5\r\n DATA\r\nBUF: BW 2\r\n CODE\r\n FOO\r\nB:\r\n";
  const AsmOutcome stopped = CheckRun(dir, held);
  EXPECT_EQ(stopped.ErrorCode, ErrUnknownCommand);
  // N, A, A.L and BUF; the run stops at FOO and never reaches B.
  ASSERT_EQ(stopped.Symbols.size(), 4u);
  EXPECT_EQ(stopped.Symbols[0].Name, "N");
  EXPECT_EQ(stopped.Symbols[0].Value, 0x12);
  EXPECT_FALSE(stopped.Symbols[0].IsAddress);
  EXPECT_EQ(stopped.Symbols[2].Name, "A.L");
  EXPECT_EQ(stopped.Symbols[2].Value, 3);
  EXPECT_EQ(stopped.Symbols[3].Name, "BUF");
  EXPECT_TRUE(stopped.Symbols[3].InData);

  std::string& text = held.texts[dir.at("PROG.ASM")];
  // FOO gives way to a line of one word, so the code is 3+1+1 = 5 words long and the run gets to
  // its end.
  text.replace(text.find(" FOO"), 4, " DW 1");
  const AsmOutcome done = CheckRun(dir, held);
  EXPECT_EQ(done.ErrorCode, ErrNone);
  ASSERT_EQ(done.Symbols.size(), 5u);
  EXPECT_EQ(done.Symbols[3].Value, 5);  // behind the five code words
  // A finished run has turned the place in the data section into a final address, so the mark is
  // gone.
  EXPECT_FALSE(done.Symbols[3].InData);
}

TEST(HeldTexts, AMissingHeldMainFileIsReadFromDiskAndAMissingOneOnDiskIsNotFound) {
  ScratchDirectory dir;
  dir.file("PROG.ASM", "ADD 1, 2\r\n");
  HeldTexts held;
  // Nothing is held, so the text comes from the disk.
  EXPECT_EQ(CheckRun(dir, held).ErrorCode, ErrNone);
  std::filesystem::remove(dir.at("PROG.ASM"));
  EXPECT_EQ(CheckRun(dir, held).ErrorCode, ErrFileNotFound);
  EXPECT_TRUE(Entries(dir).empty());
}

}  // namespace

}  // namespace varnel::test
