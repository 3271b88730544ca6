/*
 * Checks the small text, file name, percentage and message helpers with fixed inputs and exact
 * results. The cases share no state: those that need files make their own ScratchDirectory, and
 * the others are plain calls.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "asm/errors.h"
#include "asm/progress.h"
#include "asm/text.h"
#include "tests/asm/run.h"

using namespace varnel::assembler;

namespace varnel::test {

namespace {

TEST(AsmText, HexWord) {
  EXPECT_EQ(HexWord(0), "0000");
  EXPECT_EQ(HexWord(43981), "ABCD");
  EXPECT_EQ(HexWord(65535), "FFFF");
  EXPECT_EQ(HexWord(0x0A0F), "0A0F");
}

TEST(AsmText, PadRightPadsAndCuts) {
  EXPECT_EQ(PadRight(std::string(40, 'x'), 32), std::string(32, 'x'));
  EXPECT_EQ(PadRight("", 55), std::string(55, ' '));
  EXPECT_EQ(PadRight("AB", 4), "AB  ");
}

TEST(AsmText, SwapWord) {
  EXPECT_EQ(SwapWord(0x1234), 0x3412);
  EXPECT_EQ(SwapWord(0x00FF), 0xFF00);
}

TEST(AsmText, ForceExtensionReplacesFromTheLastDotInTheCaseOfTheBase) {
  ScratchDirectory dir;
  std::filesystem::create_directory(dir.at("a"));
  EXPECT_EQ(ForceExtension(dir.at("a/prog.old.asm"), ".OBJ"), dir.at("a/prog.old.obj"));
  // The ".." folds away the directory made above, so a/../PROG becomes PROG, and the capitals of
  // that base keep .LST in capitals.
  EXPECT_EQ(ForceExtension(dir.at("a/../PROG"), ".LST"), dir.at("PROG.LST"));
  EXPECT_EQ(ForceExtension(dir.at("Mixed.txt"), ".ASM"), dir.at("Mixed.ASM"));
  // Long names are not cut to DOS lengths, nor to 255 characters.
  const std::string longBase(300, 'q');
  EXPECT_EQ(ForceExtension(dir.at(longBase + ".x"), ".ASM"), dir.at(longBase + ".asm"));
}

TEST(AsmText, ForceExtensionFindsTheFileWhateverItsCase) {
  ScratchDirectory dir;
  dir.file("defs.asm", "");
  // The capitals of DEFS alone would give DEFS.ASM, but defs.asm is on the disk, so its spelling
  // wins.
  EXPECT_EQ(ForceExtension(dir.at("DEFS.INC"), ".ASM"), dir.at("defs.asm"));
}

TEST(AsmProgress, PercentStaysWithinBoundsWithoutDividingByZero) {
  EXPECT_EQ(Percent(0, 0), 100);
  EXPECT_EQ(Percent(5, 0), 100);
  EXPECT_EQ(Percent(1, 3), 33);
  EXPECT_EQ(Percent(70000, 65536), 100);
  EXPECT_EQ(Percent(-1, 10), 0);
  // Neither count fits a signed 32-bit integer.
  EXPECT_EQ(Percent(4'000'000'000LL, 8'000'000'000LL), 50);
}

TEST(AsmErrors, MessagesAreCodePage437) {
  EXPECT_EQ(ErrorMessage(ErrNone), "Kein Fehler");
  // The literal is split because a hex escape takes in every hex digit after it: \x81 followed
  // directly by c would be read as one number.
  EXPECT_EQ(ErrorMessage(ErrBackwardOrigin),
            "R\x81"
            "cksprung nicht erlaubt");
  EXPECT_EQ(ErrorMessage(ErrOverflow),
            "\x9A"
            "berlauf");
  EXPECT_EQ(ErrorMessage(ErrWrongParameterCount), "falsche Parameteranzahl");
  EXPECT_EQ(ErrorMessage(23), "");
}

}  // namespace

}  // namespace varnel::test
