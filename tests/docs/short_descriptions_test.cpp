// The one table of short descriptions names exactly the operations, conditions, flag selectors
// and directives the assembler knows, each as what it is, in texts the help window can show.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "asm/instruction_names.h"
#include "asm/names.h"
#include "platform/cp437.h"
#include "reference/short_descriptions.h"

namespace varnel::test {

namespace {

using reference::NameKind;

// The directives of the language, CODE included (it ends the data section).
const std::set<std::string> Directives = {"BLOAD",  "DATA",  "DB",     "BW",    "DW",      "ENDM",
                                          "EQU",    "IF",    "ELSE",   "ENDIF", "INCLUDE", "LIST",
                                          "NOLIST", "MACRO", "ORIGIN", "ERROR", "CODE"};

// Asks the assembler itself for the kind, commands first, then conditions, then flags, so that the
// table's kinds are compared with what the assembler does.
NameKind KindTheAssemblerGives(std::string_view name) {
  using assembler::CommandKind;
  if (assembler::CommandKindOf(name) == CommandKind::Operation) return NameKind::Operation;
  if (assembler::CommandKindOf(name) == CommandKind::Directive) return NameKind::Directive;
  if (assembler::IsConditionName(name)) return NameKind::Condition;
  if (assembler::IsFlagName(name)) return NameKind::Flag;
  ADD_FAILURE() << name << " is no name of the assembler";
  // Only there because a value must be returned: ADD_FAILURE records the failure but does not
  // leave the function.
  return NameKind::Operation;
}

TEST(ShortDescriptions, EveryNameOfTheAssemblerHasOne) {
  // The directives come from the list above, the other names from the assembler's own tables, so a
  // new operation, condition or flag without a description fails by itself. A new directive must
  // be added to the list by hand.
  std::set<std::string> names(Directives);
  names.insert(assembler::OperationNames.begin(), assembler::OperationNames.end());
  names.insert(assembler::ConditionNames.begin(), assembler::ConditionNames.end());
  names.insert(assembler::FlagNames.begin(), assembler::FlagNames.end());
  for (const std::string& name : names) {
    EXPECT_FALSE(reference::ShortDescription(name).empty()) << name;
  }
}

// The opposite direction of the test before: that one finds missing entries, this one finds
// entries too many, entries given twice and entries of the wrong kind.
TEST(ShortDescriptions, EveryEntryIsANameOfTheAssemblerOfItsKind) {
  std::set<std::string_view> seen;
  for (const reference::ShortEntry& entry : reference::ShortEntries()) {
    EXPECT_TRUE(seen.insert(entry.name).second) << entry.name << " twice";
    EXPECT_EQ(entry.kind, KindTheAssemblerGives(entry.name)) << entry.name;
    EXPECT_FALSE(entry.topic.empty()) << entry.name;
  }
}

TEST(ShortDescriptions, AreEmptyForUnknownNamesAndForLowerCase) {
  // Only the whole name in capitals counts: "ADDX" begins with a name and "DATA " has a blank too
  // many.
  for (std::string_view name : {"", "add", "Add", "ADDX", "LOOP", "%C", "DATA "}) {
    EXPECT_TRUE(reference::ShortDescription(name).empty()) << '"' << name << '"';
    // Both lookups must agree: no text from the one and no entry from the other.
    EXPECT_EQ(reference::FindShortEntry(name), nullptr) << '"' << name << '"';
  }
}

TEST(ShortDescriptions, NameTheNameTheyDescribeAndFitCodePage437) {
  for (const reference::ShortEntry& entry : reference::ShortEntries()) {
    // The name must occur in the text just as it is spelled in the table, capitals included.
    EXPECT_NE(entry.text.find(entry.name), std::string_view::npos) << entry.name;
    EXPECT_EQ(Cp437ToUtf8(Utf8ToCp437(entry.text, '\x01')), entry.text) << entry.name;
  }
}

}  // namespace

}  // namespace varnel::test
