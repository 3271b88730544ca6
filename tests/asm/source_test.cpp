/*
 * Checks how ReadLine cuts a source file into lines and how NextField cuts the current line into
 * fields, both working on one AsmState. SourceReader puts the text into a real file and opens it
 * as the state's stream, so buffering and file offsets take part. A test calls ReadLine once for
 * each line before it takes fields from it. NextField answers with an empty string once a line has
 * no more fields, so expected lists end with at least one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asm/source.h"
#include "asm/state.h"
#include "tests/asm/run.h"

using namespace varnel::assembler;

namespace varnel::test {

namespace {

// A state reading the given text as its source file.
class SourceReader {
 public:
  // Sets up by hand the parts of the state that reading needs, the open stream and the file size.
  // The file lies in the reader's own directory, so the reader must live as long as its state is
  // read.
  explicit SourceReader(const std::string& text) {
    const std::string path = dir_.file("SRC.ASM", text);
    s.SourceStream.open(path, varnel::BufferedFile::Mode::Read);
    s.FileSize = s.SourceStream.size();
  }
  // Asks for exactly n fields, so calls beyond the end of the line are tested as well.
  std::vector<std::string> fields(int n) {
    std::vector<std::string> fields;
    for (int i = 0; i < n; ++i) fields.emplace_back(NextField(s));
    return fields;
  }
  AsmState s;

 private:
  ScratchDirectory dir_;
};

using Fields = std::vector<std::string>;

// Letters become upper-case outside quotes. Either quote character switches quoting, so in "it's",
// x the apostrophe ends it, S is raised, and the next quote protects the rest of the line, comma
// included. A semicolon cuts even quoted text. A question mark, a brace or the byte E1 ends the
// fields of the line, and repeated commas yield no empty fields.
TEST(AsmSource, SplitsFields) {
  struct Case {
    std::string line;
    Fields fields;
  } cases[] = {
      {"LOOP: add a, b ; count\r\n", {"LOOP:", "ADD", "A", "B", "", ""}},
      {"\tDB \"Ab, x\"\r\n", {"DB", "\"Ab, x\"", ""}},
      {"DB \"it's\", x\r\n", {"DB", "\"it'S\", x", ""}},
      {"DB \"a;b\"\r\n", {"DB", "\"a", ""}},
      {"ADD X?Y, Z\r\n", {"ADD", "X", "", ""}},
      {"\x84x \xe1y\r\n", {"\x84X", "", ""}},
      {",,,  a,,b\r\n", {"A", "B", ""}},
      {"; only a comment\r\n", {"", ""}},
      {"x{y}\r\n", {"X", ""}},
  };
  for (const Case& c : cases) {
    SourceReader reader(c.line);
    ReadLine(reader.s);
    EXPECT_EQ(reader.fields(static_cast<int>(c.fields.size())), c.fields) << c.line;
  }
}

TEST(AsmSource, FieldPositionsAreFileOffsets) {
  SourceReader reader("X\r\nLOOP: add a, b ; count\r\n");
  ReadLine(reader.s);
  ReadLine(reader.s);
  EXPECT_EQ(reader.s.LineStart, 3);
  reader.fields(3);
  EXPECT_EQ(NextField(reader.s), "B");
  // The first line takes 3 bytes and b is at offset 13 of the second; the end is exclusive.
  EXPECT_EQ(reader.s.ErrorStart, 3 + 13);
  EXPECT_EQ(reader.s.ErrorEnd, 3 + 14);
}

// A line from a macro has no place in the file, so the error range must stay as it was. The 30
// leading spaces make sure that a position taken from the expanded text would differ from 11 and
// 12.
TEST(AsmSource, FieldsOfAnExpandedLineKeepTheFilePosition) {
  AsmState s;
  MacroRecord macro;
  s.ErrorStart = 11;
  s.ErrorEnd = 12;
  s.CurrentMacro = &macro;
  s.CurrentLine = std::string(30, ' ') + "add x\r\n";
  EXPECT_EQ(NextField(s), "ADD");
  EXPECT_EQ(NextField(s), "X");
  EXPECT_EQ(s.ErrorStart, 11);
  EXPECT_EQ(s.ErrorEnd, 12);
}

TEST(AsmSource, LinesKeepTheirEndsAndGetCrLfWhenMissing) {
  SourceReader reader("a\r\nb\nlast");
  // After the unfinished last line one more empty line is delivered, and it counts in LineCount.
  const std::vector<std::string> expected = {"a\r\n", "b\n", "last\r\n", "\r\n"};
  for (const std::string& line : expected) {
    ReadLine(reader.s);
    EXPECT_EQ(reader.s.CurrentLine, line);
    EXPECT_EQ(reader.s.ErrorEnd, reader.s.ReadPos);
  }
  EXPECT_TRUE(reader.s.AtEndOfFile);
  EXPECT_EQ(reader.s.LineCount, 4u);
}

TEST(AsmSource, EmptyFileGivesOneEmptyLineAtTheEnd) {
  SourceReader reader("");
  ReadLine(reader.s);
  EXPECT_TRUE(reader.s.AtEndOfFile);
  EXPECT_EQ(reader.s.CurrentLine, "\r\n");
}

TEST(AsmSource, LongLineIsCutAndItsRestConsumed) {
  SourceReader reader(std::string(300, 'a') + "\r\nNEXT\r\n");
  ReadLine(reader.s);
  EXPECT_EQ(reader.s.CurrentLine, std::string(255, 'a'));
  // 300 characters and the CR LF are consumed, although only 255 characters are kept and no line
  // end.
  EXPECT_EQ(reader.s.ReadPos, 302);
  ReadLine(reader.s);
  EXPECT_EQ(reader.s.CurrentLine, "NEXT\r\n");
}

TEST(AsmSource, LinesAtTheLengthLimitAndAcrossTheReadBufferAreReadWhole) {
  struct Case {
    std::size_t before;  // bytes of the lines before the one checked
    std::size_t length;  // characters of the checked line before its line feed
    std::string expected;
  };
  const std::size_t buffer = varnel::BufferedFile::BufferSize;
  // The limit of 255 includes the line feed: 254 characters keep it, 255 lose it. The later cases
  // place the line across the end of the read buffer, down to a single character before it.
  const std::vector<Case> cases = {
      {0, 254, std::string(254, 'a') + "\n"},
      {0, 255, std::string(255, 'a')},
      {0, 256, std::string(255, 'a')},
      {buffer - 100, 200, std::string(200, 'a') + "\n"},
      {buffer - 100, 300, std::string(255, 'a')},
      {buffer - 1, 10, std::string(10, 'a') + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << " + " << c.length);
    const std::string earlier =
        std::string(c.before - (c.before > 0 ? 1 : 0), ';') + (c.before > 0 ? "\n" : "");
    SourceReader reader(earlier + std::string(c.length, 'a') + "\nNEXT\n");
    if (c.before > 0) ReadLine(reader.s);
    ReadLine(reader.s);
    EXPECT_EQ(reader.s.CurrentLine, c.expected);
    EXPECT_EQ(reader.s.ReadPos, static_cast<std::int64_t>(c.before + c.length + 1));
    ReadLine(reader.s);
    EXPECT_EQ(reader.s.CurrentLine, "NEXT\n");
  }
}

TEST(AsmSource, FieldsOfALineWithoutEndStopAtItsLastCharacter) {
  // 255 characters: every field character counts, the position never wraps.
  SourceReader reader(std::string(250, ' ') + "ab cd" + "ef\r\n");
  ReadLine(reader.s);
  EXPECT_EQ(reader.fields(3), (Fields{"AB", "CD", ""}));
  // Positions count from 1, so 256 is one past the last character.
  EXPECT_EQ(reader.s.ScanPos, 256u);
}

TEST(AsmSource, CommentOnACutLineYieldsNoField) {
  SourceReader reader(std::string(240, ' ') + "X ; comment that runs on\r\n");
  ReadLine(reader.s);
  EXPECT_EQ(reader.fields(3), (Fields{"X", "", ""}));
}

TEST(AsmSource, BinaryBytesEndFields) {
  // The explicit length keeps the bytes after the NUL, which would otherwise end the literal.
  SourceReader reader(std::string("AB\0CD\r\n", 7));
  ReadLine(reader.s);
  EXPECT_EQ(reader.fields(2), (Fields{"AB", ""}));
}

}  // namespace

}  // namespace varnel::test
