// Instruction lines through a whole run: the words as read, and as the fixup pass leaves them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asm/errors.h"
#include "platform/heap_budget.h"
#include "tests/asm/run.h"

using namespace varnel::assembler;

namespace varnel::test {

namespace {

using Words = std::vector<std::uint16_t>;

TEST(InstructionRun, ObjectWords) {
  varnel::SetHeapBudget(VARNEL_HEAP_LARGE);
  struct Case {
    const char* name;
    std::string source;
    Words object;
  } cases[] = {
      {"instruction words are case-insensitive",
       "equ x $10\r\nequ y $20\r\n add eq sf #5, x, (y)\r\n",
       {4, 4, 0x7790, 5, 0x10, 0x20}},
      // Locals are qualified before they are stored; "*" is the address of the operand's line.
      // Relocation entries come newest first.
      {"local labels and locations resolved after the last line",
       "MAIN: ADD .L, *\r\n.L: SUB TR ~.L, #*+1, -\r\n",
       {6, 6, 0x09A0, 3, 0, 0x8864, 3, 4, 5, 4, 2, 1}},
      {"a constant defined later fills its word without relocation",
       " ADD #K, (K)\r\n EQU K 9\r\n",
       {3, 3, 0x09D0, 9, 9}},
      {"fields after the destination are never read",
       " ADD 1, 2, =, NEVER\r\n",
       {3, 3, 0x09A0, 1, 2}},
  };
  for (const Case& c : cases) {
    const RunResult r = AssembleText(c.source);
    EXPECT_EQ(r.errorCode, 0) << c.name << ": " << ErrorMessage(r.errorCode);
    EXPECT_EQ(r.objectWords(), c.object) << c.name;
  }
}

TEST(InstructionRun, NameWithParenthesesStaysUndefined) {
  const RunResult r = AssembleText(" ADD X(1), 2\r\nX: ADD 1, 2\r\n");
  EXPECT_EQ(r.errorCode, ErrUndefinedLabel);
  EXPECT_EQ(r.errorDetail, "X(1)");
}

TEST(InstructionRun, DivisionByZeroInAnOperandStopsTheRun) {
  const RunResult r = AssembleText(" ADD 7/0, 1\r\n ADD 1, 2\r\n");
  EXPECT_EQ(r.errorCode, ErrEqualExpected);
  EXPECT_FALSE(r.hasObject);
}

}  // namespace

}  // namespace varnel::test
