// Reading a directory for the file dialogs, and the path pieces they use.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/directory_listing.h"
#include "platform/heap_budget.h"
#include "platform/path_parts.h"
#include "tests/support/as_ordinary_user.h"
#include "tests/support/budget_scope.h"
#include "tests/support/scratch_directory.h"

namespace varnel::test {
namespace {

struct MatchCase {
  const char* pattern;
  const char* name;
  bool matches;
};

// The pattern has to cover the whole name, with letter case ignored: *.ASM takes prog.asm but not
// prog.asmx. A star may stand for nothing, so *.ASM takes .asm too, and a dot in the pattern needs
// a dot in the name, which is why *.* refuses noext.
TEST(WildcardMatchTest, Table) {
  const MatchCase cases[] = {
      {"*.ASM", "prog.asm", true},
      {"*.ASM", "PROG.ASM", true},
      {"*.asm", "Prog.Asm", true},
      {"*.ASM", "prog.asmx", false},
      {"*.ASM", "prog.as", false},
      {"*.ASM", ".asm", true},
      {"*", "anything", true},
      {"*", "", true},
      {"?.asm", "a.asm", true},
      {"?.asm", "ab.asm", false},
      {"a*b*c", "aXXbYc", true},
      {"a*b*c", "aXXbY", false},
      {"*.*", "noext", false},
      {"*x", "xxxx", true},
      {"", "a", false},
      {"T?ST.*", "test.lst", true},
      {"\x84*", "\x84rger", true},
      {"*.LST", "a.lst.bak", false},
  };
  for (const MatchCase& c : cases)
    EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

// The name holds no 'b', so the first pattern fails only after the matcher has ruled out every
// split. Trying each way to spread eight 'a's over 5000 places would not end in useful time.
TEST(WildcardMatchTest, ManyStarsOnALongNameFinishQuickly) {
  const std::string name(5000, 'a');
  EXPECT_FALSE(WildcardMatch("*a*a*a*a*a*a*a*a*b", name));
  EXPECT_TRUE(WildcardMatch("*a*a*a*a*a*a*a*a*", name));
}

TEST(NameOrderTest, CaseIsIgnoredAndTiesGoByBytes) {
  std::vector<std::string> names = {"beta", "Alpha", "alpha", "BETA", "a", "_x", "10", "9", "ab"};
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return NameBefore(a, b); });
  // Characters are compared, not numbers, so 10 precedes 9. "_x" before "a" shows that case is
  // folded downwards: '_' is 95, 'a' is 97, but 'A' is 65. Alpha and alpha tie, and the bytes then
  // put the capital first.
  EXPECT_EQ(names, (std::vector<std::string>{"10", "9", "_x", "a", "ab", "Alpha", "alpha", "BETA",
                                             "beta"}));
}

// The added slash lets one list of strings show both the order and the kind of each entry.
std::vector<std::string> Names(const DirectoryListing& listing) {
  std::vector<std::string> names;
  for (const DirectoryEntry& e : listing.entries())
    names.push_back(e.isDirectory ? e.name + "/" : e.name);
  return names;
}

TEST(DirectoryListingTest, MatchingFilesThenDirectoriesHiddenOnesSkipped) {
  ScratchDirectory dir;
  CurrentDirectory here{dir.path()};
  dir.file("b.asm", "12345");
  dir.file("A.ASM");
  dir.file("c.lst");
  dir.file(".hidden.asm");
  dir.directory("sub");
  dir.directory("Zdir");
  dir.directory("x.asm");  // a directory whose name matches: listed once, as a directory
  dir.directory(".git");
  // Links count as what they point to: this one is listed as a directory, alias.asm as a file, and
  // dangling.asm, which leads nowhere, is left out.
  std::filesystem::create_symlink(dir.at("sub"), dir.at("link"));
  std::filesystem::create_symlink(dir.at("b.asm"), dir.at("alias.asm"));
  std::filesystem::create_symlink(dir.at("missing"), dir.at("dangling.asm"));
  // The pipe's name matches the pattern, but it is no regular file and must not be listed.
  mkfifo(dir.at("pipe.asm").c_str(), 0600);

  const DirectoryListing listing = DirectoryListing::read(dir.slashed(), "*.ASM");
  EXPECT_EQ(listing.error(), 0);
  EXPECT_FALSE(listing.truncated());
  // The pattern filters the files only. Directories appear whatever their names, the parent first
  // and the others in the order that ignores case.
  EXPECT_EQ(Names(listing), (std::vector<std::string>{"A.ASM", "alias.asm", "b.asm", "../", "link/",
                                                      "sub/", "x.asm/", "Zdir/"}));
  // Entry 2 is b.asm, the only file here that was given five bytes.
  EXPECT_EQ(listing.entries()[2].size, 5u);
}

TEST(DirectoryListingTest, EntriesCarryLocalTimeAndTheRootHasNoParent) {
  ScratchDirectory dir;
  CurrentDirectory here{dir.path()};
  dir.file("t.asm");
  // So close to midnight, a time converted for the wrong zone can change the day as well as the
  // hour.
  dir.touch("t.asm", 2024, 3, 7, 23, 5);
  const DirectoryListing listing = DirectoryListing::read(dir.path(), "*.asm");
  ASSERT_FALSE(listing.empty());
  const DirectoryEntry& e = listing.entries()[0];
  EXPECT_EQ((std::vector<int>{e.year, e.month, e.day, e.hour, e.minute}),
            (std::vector<int>{2024, 3, 7, 23, 5}));

  const DirectoryListing root = DirectoryListing::read("/", "*");
  for (const DirectoryEntry& entry : root.entries()) EXPECT_NE(entry.name, "..");
}

TEST(DirectoryListingTest, AMissingDirectoryGivesAnErrorAndNoEntries) {
  ScratchDirectory dir;
  CurrentDirectory here{dir.path()};
  const DirectoryListing listing = DirectoryListing::read(dir.at("gone/"), "*");
  EXPECT_EQ(listing.error(), ENOENT);
  EXPECT_TRUE(listing.empty());
}

TEST(DirectoryListingTest, AnUnreadableDirectoryGivesAnError) {
  ScratchDirectory dir;
  CurrentDirectory here{dir.path()};
  dir.directory("closed");
  chmod(dir.at("closed").c_str(), 0);
  // The scratch directory itself must let other users pass, or the refusal would come from it and
  // not from "closed".
  chmod(dir.path().c_str(), 0755);
  // Permission bits do not stop root, for whom the read would succeed.
  EXPECT_TRUE(AsOrdinaryUser(
      [&] { return DirectoryListing::read(dir.at("closed"), "*").error() == EACCES; }));
}

TEST(DirectoryListingTest, TheBudgetBoundsTheListAndComesBackWhenItGoes) {
  ScratchDirectory dir;
  CurrentDirectory here{dir.path()};
  for (int i = 0; i < 50; ++i) dir.file("f" + std::to_string(100 + i) + ".asm");
  // The names f100.asm to f149.asm are equally long, so the charge of one stands for them all.
  const std::size_t perEntry = EntryCharge(DirectoryEntry{"f100.asm"});
  // Room for ten and a half entries: the eleventh does not fit, and the half left over is why the
  // free space is checked to be below one entry.
  BudgetScope budget(10 * perEntry + perEntry / 2);
  const std::size_t before = HeapFree();
  {
    DirectoryListing listing = DirectoryListing::read(dir.path(), "*.asm");
    EXPECT_TRUE(listing.truncated());
    EXPECT_EQ(listing.size(), 10u);
    EXPECT_LT(HeapFree(), perEntry);
    // The charge moves along with the entries. It is neither doubled nor given back while the new
    // owner lives.
    DirectoryListing moved = std::move(listing);
    EXPECT_EQ(moved.size(), 10u);
    EXPECT_LT(HeapFree(), perEntry);
  }
  EXPECT_EQ(HeapFree(), before);
}

struct ExtensionCase {
  const char* name;
  const char* base;
  const char* extension;
};

// The dot stays with the extension, so the two parts joined give the name again: a.b.x splits into
// a.b and .x. A name without a dot is all base.
TEST(PathPartsTest, ExtensionsStartAtTheLastDot) {
  const ExtensionCase cases[] = {
      {"prog.asm", "prog", ".asm"}, {"a.b.x", "a.b", ".x"}, {"noext", "noext", ""},
      {".asm", "", ".asm"},         {"name.", "name", "."}, {"", "", ""},
  };
  for (const ExtensionCase& c : cases) {
    const NameSplit split = SplitExtension(c.name);
    EXPECT_EQ(split.base, c.base) << c.name;
    EXPECT_EQ(split.extension, c.extension) << c.name;
  }
  EXPECT_EQ(SplitPath("/a/b/c.asm").directory, "/a/b/");
  EXPECT_EQ(SplitPath("/a/b/c.asm").name, "c.asm");
  EXPECT_EQ(SplitPath("c.asm").directory, "");
  // All slashes at the end go, except the one that is the root itself.
  EXPECT_EQ(WithoutTrailingSlash("/a/b//"), "/a/b");
  EXPECT_EQ(WithoutTrailingSlash("/"), "/");
  EXPECT_EQ(WithTrailingSlash("/a"), "/a/");
  EXPECT_EQ(PathComponents("/a//b/"), (std::vector<std::string>{"a", "b"}));
}

TEST(PathPartsTest, ValidNameComponents) {
  EXPECT_TRUE(ValidNameComponent("x"));
  EXPECT_TRUE(ValidNameComponent(std::string(255, 'x')));
  EXPECT_TRUE(ValidNameComponent("\x01\x7F\xFF"));
  // The last string needs its length spelled out: without it the text would end at the zero byte
  // and be the valid name "a".
  for (const std::string& bad : {std::string(), std::string("."), std::string(".."),
                                 std::string(256, 'x'), std::string("a/b"), std::string("a\0b", 3)})
    EXPECT_FALSE(ValidNameComponent(bad)) << bad.size();
}

}  // namespace
}  // namespace varnel::test
