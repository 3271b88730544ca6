/*
 * Checks the colouring of assembler source at three levels. Single lines go straight to the
 * colourer, and Classes turns the result into one letter a character, so that an expected text can
 * be read column by column against its source. File names are then checked for whether they get a
 * colourer at all. Last, real editor windows are opened and the attributes on the screen are
 * compared with entries of the application palette.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ide/asm_colouring.h"
#include "tests/ide/editor_fixture.h"

namespace varnel::test {
namespace {

// One letter a character (a tab in an expected text stands for plain, to keep the columns):
// . plain, c comment, s string, n number, L label, l local label,
// k instruction, d directive, f condition or flag, p macro parameter.
std::string Classes(std::string_view line) {
  // One slot a character, preset to plain, so whatever the colourer leaves alone comes out as a
  // dot.
  std::vector<SyntaxColor> colours(line.size(), SyntaxColor::Plain);
  AsmColourer().colourLine(line, colours);
  std::string letters;
  // The enumerator's value is the index into the letters, so their order must follow SyntaxColor;
  // a new class needs its letter at the matching place.
  for (SyntaxColor colour : colours) letters += ".csnLlkdfp"[static_cast<int>(colour)];
  return letters;
}

// The first field names the case in failure messages; the other two must be equally long.
struct Case {
  const char* what;
  std::string line;
  std::string classes;
};

TEST(AsmColouring, TokenClassesOfSourceLines) {
  const std::vector<Case> cases = {
      {"comment line", "; Kopf", "cccccc"},
      {"instruction with condition, flag and operands", "\tadd eq sf #12, $1F, (r3) ; x",
       "\tkkk.ff.ff..nn..nnn.......ccc"},
      {"label definition, local label, local reference", "L1: .W:\tADD TR .W, #0, PC",
       "LLL.lll\tkkk.ff.ll...n...."},
      {"directive with string and numbers", "MELDUNG: DB \"Hallo, Welt!\",13,$A",
       "LLLLLLLL.dd.ssssssssssssss.nn.nn"},
      {"semicolon inside a string begins a comment, as the assembler reads it", "\tDB \"a;b\"",
       "\tdd.ssccc"},
      {"apostrophe string", "\tDB 'x y'", "\tdd.sssss"},
      {"a lone $ is no number", "\tEQU X $", "\tddd...."},
      {"$ without hex digits is no number", "\tEQU X $G1", "\tddd......"},
      {"decimal with letters is no number", "\tEQU X 12AB", "\tddd......."},
      {"a label named like an instruction", "ADD: ADD ADD, #1, ADD", "LLLL.kkk.......n....."},
      {"a name like a condition is plain outside the condition's place", "\tADD EQ, EQ, EQ",
       "\tkkk.ff........"},
      {"macro call: name and operands, parameters in a body", "\tKOPIERE %1, #%2, 8",
       "\t........pp...pp..n"},
      {"conditional with parameter count", "\tIF %0<2", "\tdd.pp.n"},
      {"data section directive", "\tCODE", "\tdddd"},
      {"directive after labels in lower case", "a: b: equ c 5", "LL.LL.ddd...n"},
      {"a character outside the fields ends the line", "\tADD 1 ? 2 ; no", "\tkkk.n........."},
      {"digits inside a name are not a number", "\tADD R2, A1B, -", "\tkkk..........."},
      {"blank line", "", ""},
  };
  for (const Case& c : cases) {
    std::string expected = c.classes;
    // Classes gives a dot for a plain tab, so the tabs that keep the table's columns aligned have
    // to become dots before comparing.
    std::replace(expected.begin(), expected.end(), '\t', '.');
    // Catches a miscounted row of the table before its colours are judged.
    ASSERT_EQ(c.line.size(), expected.size()) << c.what;
    EXPECT_EQ(Classes(c.line), expected) << c.what << "\n" << c.line;
  }
}

TEST(AsmColouring, ALineOf255CharactersIsColouredToItsEnd) {
  // The tab, DB and the blank take 4 characters, and 4 + 251 = 255.
  const std::string line = "\tDB " + std::string(251, '1');
  ASSERT_EQ(line.size(), 255u);
  EXPECT_EQ(Classes(line), ".dd." + std::string(251, 'n'));
  const std::string comment = "X: ;" + std::string(251, '-');
  // The semicolon is the fourth character, so the comment covers it and the 251 dashes, 252 in
  // all.
  EXPECT_EQ(Classes(comment), "LL." + std::string(252, 'c'));
}

// The case of the extension does not matter, but it must be the last one of the file name itself:
// neither .ASM before .BAK nor .asm in a directory's name counts.
TEST(AsmColouring, OnlyAsmFilesAreColoured) {
  EXPECT_NE(ColourerForFile("/src/DEMO.ASM"), nullptr);
  EXPECT_NE(ColourerForFile("/src/demo.asm"), nullptr);
  EXPECT_NE(ColourerForFile("/src/v1.0/Demo.Asm"), nullptr);
  EXPECT_EQ(ColourerForFile("/src/DEMO.LST"), nullptr);
  EXPECT_EQ(ColourerForFile("/src/DEMO.ASM.BAK"), nullptr);
  EXPECT_EQ(ColourerForFile("/src.asm/DEMO"), nullptr);
  EXPECT_EQ(ColourerForFile(""), nullptr);
}

// The cells of the first text row of a window over the whole desktop (row 2 of the screen).
class ColouredWindowTest : public EditorAppTest {
 protected:
  std::vector<std::uint8_t> firstRow(int count) const {
    std::vector<std::uint8_t> out;
    // Column 0 is the window's frame, so the text begins at column 1.
    for (int x = 1; x <= count; ++x) out.push_back(h.attribute(x, 2));
    return out;
  }
};

TEST_F(ColouredWindowTest, AsmWindowsAreColouredListingsAndUntitledTextsPlain) {
  const std::string source = "L: ADD ;c\r\n";
  write("demo.asm", source);
  write("DEMO.LST", source);
  const auto entry = [](SyntaxColor colour) {
    // Comment has the value 1 and so lands on BlueWindowSyntax - 1, the entry the last test reads
    // directly. Plain characters take the window's text colour instead.
    return static_cast<std::uint8_t>(
        ApplicationPalette()[AppColor::BlueWindowSyntax - 2 + static_cast<int>(colour)]);
  };
  const std::uint8_t text = ApplicationPalette()[AppColor::BlueWindow + WindowColor::Text - 2];
  const std::uint8_t label = entry(SyntaxColor::Label);
  const std::uint8_t keyword = entry(SyntaxColor::Keyword);
  const std::uint8_t comment = entry(SyntaxColor::Comment);

  open(path("demo.asm"));
  EXPECT_EQ(firstRow(9), (std::vector<std::uint8_t>{label, label, text, keyword, keyword, keyword,
                                                    text, comment, comment}));
  // The same text as before, so a difference in colour can come from the file name alone.
  open(path("DEMO.LST"));
  EXPECT_EQ(firstRow(9), std::vector<std::uint8_t>(9, text));
  EditorWindow* untitled = open("");
  h.call([&] { untitled->editor()->setText(source); });
  EXPECT_EQ(firstRow(9), std::vector<std::uint8_t>(9, text));
}

TEST_F(ColouredWindowTest, AnUntitledTextSavedAsAsmTakesTheColours) {
  EditorWindow* window = open("");
  h.call([&] { window->editor()->setText("; neu\r\n"); });
  const std::uint8_t text = h.attribute(1, 2);
  // Answers in place of the user: a request for a name gets neu.asm, and other requests are simply
  // confirmed.
  SetEditorDialog([this](const EditorDialogRequest& request) {
    if (const auto* ask = std::get_if<EditorAsk::SaveAs>(&request)) ask->fileName = path("neu.asm");
    return CmdOk;
  });
  h.call([&] { window->editor()->saveAs(); });
  EXPECT_EQ(read("neu.asm"), "; neu\r\n");
  // The same cell as before the save; the text is unchanged, so the new name alone brought the
  // colour.
  EXPECT_NE(h.attribute(1, 2), text);
  EXPECT_EQ(h.attribute(1, 2), ApplicationPalette()[AppColor::BlueWindowSyntax - 1]);
}

}  // namespace
}  // namespace varnel::test
