// Names given to a run read the file they name and write only its own listing and object file:
// host names are never cut, the extension starts at the last dot, a name of a directory has an
// empty base name inside it, and letters beyond ASCII keep the extension's case.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "asm/errors.h"
#include "platform/heap_budget.h"
#include "tests/asm/in_current_dir.h"

using namespace varnel::assembler;

namespace varnel::test {

namespace {

namespace fs = std::filesystem;

struct NameCase {
  const char* what;
  std::string workDir;  // below the temporary directory; the run's current directory
  std::map<std::string, std::string> files;  // relative to the temporary directory
  std::string argument;
  int error;
  std::string objectFile;           // written, relative to the temporary directory
  std::vector<std::string> absent;  // not written
};

void PrintTo(const NameCase& c, std::ostream* os) {
  *os << c.what;
}

class Names : public ::testing::TestWithParam<NameCase> {
 protected:
  void SetUp() override { varnel::SetHeapBudget(VARNEL_HEAP_LARGE); }
};

TEST_P(Names, ReadTheNamedFileAndWriteOnlyItsOutputs) {
  const NameCase& c = GetParam();
  ScratchDirectory dir;
  fs::create_directories(dir.at(c.workDir));
  for (const auto& [name, content] : c.files) {
    fs::create_directories(fs::path(dir.at(name)).parent_path());
    dir.file(name, content);
  }
  CurrentDirectory here(dir.at(c.workDir));
  const AsmOutcome outcome = AssembleQuietly(c.argument, false);
  EXPECT_EQ(outcome.ErrorCode, c.error) << outcome.FileName;
  for (const auto& [name, content] : c.files) EXPECT_EQ(dir.read(name), content) << name;
  if (!c.objectFile.empty()) {
    EXPECT_EQ(dir.read(c.objectFile), std::string("\0\1\0\1\0\7", 6));
  }
  for (const std::string& name : c.absent) EXPECT_FALSE(dir.exists(name)) << name;
}

const std::string LongDir = std::string(120, 'd') + "/" + std::string(124, 'e');
const std::string Program = "DW 7\r\n";

INSTANTIATE_TEST_SUITE_P(
    Runs, Names,
    ::testing::Values(NameCase{"a file beside the source under a long directory",
                               LongDir,
                               {{LongDir + "/prog.asm", Program}, {LongDir + "/prog", "unrelated"}},
                               "prog",
                               ErrNone,
                               LongDir + "/prog.obj",
                               {}},
                      NameCase{"several dots",
                               "w",
                               {{"w/a.b.c.asm", Program}, {"w/a.asm", "DW 1\r\n"}},
                               "a.b.c.asm",
                               ErrNone,
                               "w/a.b.c.obj",
                               {"w/a.obj", "w/a.lst"}},
                      NameCase{"the name of a directory",
                               "w",
                               {{"w/proj.asm", Program}, {"w/proj/keep", ""}},
                               "proj/",
                               ErrFileNotFound,
                               "",
                               {"w/proj.obj", "w/proj.lst", "w/proj/.LST"}},
                      NameCase{"an INCLUDE without a name",
                               "w",
                               {{"w/prog.asm", "INCLUDE\r\n"}, {"w.asm", Program}},
                               "prog",
                               ErrFileNotFound,
                               "",
                               {"w/prog.obj"}},
                      NameCase{"letters beyond ASCII",
                               "\xC3\xBC",
                               {{"\xC3\xBC/\xC3\xBC\xC3\xB1\xC3\xAD.asm", Program}},
                               "\xC3\xBC\xC3\xB1\xC3\xAD",
                               ErrNone,
                               "\xC3\xBC/\xC3\xBC\xC3\xB1\xC3\xAD.obj",
                               {"\xC3\xBC/\xC3\xBC\xC3\xB1\xC3\xAD.OBJ"}}));

// Where the names of the listing and the source once were cut to 255 characters and became
// the name of the unrelated file "prog".
TEST(LongNames, FileBesideTheSourceUnderADirectoryOf250Characters) {
  ScratchDirectory dir;
  std::string work = dir.path() + "/";  // inside the scratch directory
  while (work.size() < 250) work += work.size() % 100 == 99 ? "/" : "d";
  work.back() = 'e';
  ASSERT_EQ(work.size(), 250u);
  fs::create_directories(work);
  std::ofstream(work + "/prog.asm", std::ios::binary) << Program;
  std::ofstream(work + "/prog", std::ios::binary) << "unrelated";
  CurrentDirectory here(work);
  EXPECT_EQ(AssembleQuietly("prog").ErrorCode, ErrNone);
  std::ifstream kept(work + "/prog", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "unrelated");
  EXPECT_TRUE(fs::exists(work + "/prog.lst"));
  EXPECT_TRUE(fs::exists(work + "/prog.obj"));
}

// The file the run stopped in is named in host bytes, not decoded as code page 437.
TEST(NameBytes, MissingIncludeIsNamedInHostBytes) {
  ScratchDirectory dir;
  fs::create_directories(dir.at("\xC3\xBC"));
  dir.file("\xC3\xBC/PROG.ASM", "INCLUDE PART\r\n");
  CurrentDirectory here(dir.at("\xC3\xBC"));
  const AsmOutcome outcome = AssembleQuietly("PROG");
  EXPECT_EQ(outcome.ErrorCode, ErrFileNotFound);
  EXPECT_EQ(outcome.FileName, dir.at("\xC3\xBC/PART.ASM"));
  EXPECT_EQ(outcome.RangeFileName, dir.at("\xC3\xBC/PROG.ASM"));
  EXPECT_EQ(outcome.Detail, "");
}

}  // namespace

namespace {

// An output that leads to the source (a symbolic or hard link) is refused, the source kept.
TEST(OutputNames, OutputThatWouldReplaceTheSourceIsRefused) {
  for (const char* output : {"PROG.LST", "PROG.OBJ"}) {
    for (const bool symbolic : {true, false}) {
      ScratchDirectory dir;
      const std::string source = dir.file("PROG.ASM", " DW 1\r\n");
      if (symbolic) {
        fs::create_symlink("PROG.ASM", dir.at(output));
      } else {
        fs::create_hard_link(source, dir.at(output));
      }
      const AsmOutcome outcome = AssembleQuietly(source);
      EXPECT_EQ(outcome.ErrorCode, ErrFileNotFound) << output << symbolic;
      EXPECT_EQ(outcome.Detail, ": " + dir.at(output)) << output << symbolic;
      EXPECT_EQ(dir.read("PROG.ASM"), " DW 1\r\n") << output << symbolic;
    }
  }
}

// A listing and an object file that lead to one file (a link from one to the other) would lose
// one of them: the run is refused before either is written.
TEST(OutputNames, OutputsThatLeadToOneFileAreRefused) {
  for (const auto& [link, to] :
       {std::pair{"PROG.LST", "PROG.OBJ"}, std::pair{"PROG.OBJ", "PROG.LST"},
        std::pair{"PROG.LST", "./PROG.OBJ"}}) {
    ScratchDirectory dir;
    const std::string source = dir.file("PROG.ASM", " DW 1\r\n");
    dir.file(std::string(to).substr(to[0] == '.' ? 2 : 0), "old");
    fs::create_symlink(to, dir.at(link));
    const AsmOutcome outcome = AssembleQuietly(source, true);
    EXPECT_EQ(outcome.ErrorCode, ErrFileNotFound) << link;
    EXPECT_EQ(outcome.Detail, ": " + dir.at("PROG.LST")) << link;
    EXPECT_EQ(dir.read(std::string(to).substr(to[0] == '.' ? 2 : 0)), "old") << link;
  }
}

// An output that leads to a file the run reads (an included file, a loaded binary) would replace
// it: the run stops with error 16 naming the output, and the file read stays as it was.
TEST(OutputNames, OutputThatWouldReplaceAFileReadIsRefused) {
  struct Case {
    const char* line;
    const char* read;
    const char* output;
  };
  for (const Case& c : {Case{" INCLUDE X\r\n", "X.ASM", "PROG.LST"},
                        Case{" BLOAD DATA.BIN\r\n", "DATA.BIN", "PROG.OBJ"},
                        Case{" BLOAD DATA.BIN\r\n", "DATA.BIN", "PROG.LST"}}) {
    ScratchDirectory dir;
    CurrentDirectory here(dir.path());
    const std::string source = dir.file("PROG.ASM", c.line);
    dir.file(c.read, " DW 1\r\n");
    fs::create_symlink(c.read, dir.at(c.output));
    const AsmOutcome outcome = AssembleQuietly(source, true);
    EXPECT_EQ(outcome.ErrorCode, ErrFileNotFound) << c.line << c.output;
    EXPECT_EQ(outcome.Detail, ": " + dir.at(c.output)) << c.line << c.output;
    EXPECT_EQ(dir.read(c.read), " DW 1\r\n") << c.line << c.output;
  }
}

}  // namespace

}  // namespace varnel::test
