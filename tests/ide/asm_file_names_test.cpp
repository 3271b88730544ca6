// Which window names are assembler sources.
#include <gtest/gtest.h>

#include "ide/asm_file_names.h"

namespace varnel::test {
namespace {

TEST(AsmFileNames, TheExtensionIsComparedInAnyCase) {
  for (const char* name : {"/x/prog.asm", "/x/PROG.ASM", "/x/Prog.Asm", "a.aSm"})
    EXPECT_TRUE(IsAsmSourceName(name)) << name;
  // Only the last extension counts: "/x/prog.asm.bak" ends in .bak. "asm" and "/x/progasm" have no
  // dot, and ".as" is cut short.
  for (const char* name : {"", "asm", ".as", "/x/prog.lst", "/x/prog.asm.bak", "/x/progasm"})
    EXPECT_FALSE(IsAsmSourceName(name)) << name;
}

}  // namespace
}  // namespace varnel::test
