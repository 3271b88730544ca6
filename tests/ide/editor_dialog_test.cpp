// The German editor dialog: each kind's box with its texts, title, buttons and answer; boxes
// that grow for long names; the replace prompt's place; save as on quitting an untitled text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ide/editor_fixture.h"

namespace varnel::test {
namespace {

// Runs GermanEditorDialog with one request at a time on a simulated screen, looks for the texts it
// draws, answers with a key and checks the command that comes back. The harness call returns while
// the box is still open, so each test reads the screen first, then presses a key, and only after
// that looks at the result. The later tests reach the same boxes through editor commands for
// saving and quitting, and check the files on disk, the window's file name and its modified flag.
// The place of the replace prompt is tested twice, as a plain calculation and as drawn.
const std::string Name = "/src/prog.asm";

struct BoxCase {
  const char* name;
  EditorDialogRequest request;
  // Each entry is searched with two blanks before it and one after, so it has to be the full text
  // of a row as the box wraps it. The 35 characters of the read error fit on one row, while the 38
  // of the write error are split before the name.
  std::vector<std::string> lines;  // UTF-8, each on a row of its own
  const char* title;
  std::vector<const char*> buttons;
  KeyCode key;
  Command result;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BoxCase.
// Without it a failure message would show the parameter as raw bytes.
void PrintTo(const BoxCase& c, std::ostream* os) {
  *os << c.name;
}

// EditorAppTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class GermanBox : public EditorAppTest, public testing::WithParamInterface<BoxCase> {};

TEST_P(GermanBox, ShowsItsTextTitleAndButtonsAndAnswers) {
  const BoxCase& c = GetParam();
  Command result = 0;
  // The lambda writes to result only when the box ends, which is after h.key below. Both result
  // and c therefore have to outlive the open box, and checking result any earlier would see the
  // initial 0.
  h.call([&] { result = GermanEditorDialog(c.request); });
  for (const std::string& line : c.lines) EXPECT_TRUE(h.contains("  " + line + " ")) << line;
  EXPECT_TRUE(h.contains(std::string(" ") + c.title + " "));
  // The blanks around a button's text are part of the search, so " No " is not satisfied by a
  // longer word that begins with the same letters.
  for (const char* button : c.buttons) EXPECT_TRUE(h.contains(button)) << button;
  h.key(c.key);
  EXPECT_EQ(result, c.result);
}

const char* const Ok[] = {" OK "};
const std::vector<const char*> OkButton(std::begin(Ok), std::end(Ok));
const std::vector<const char*> YesNoCancel{" Yes ", " No ", " Cancel "};

// The cases answer in three ways: Enter takes the default button, Alt with a letter picks a
// button, and Escape gives CmdCancel. A hex escape in a literal swallows every hex digit that
// follows it; here g, r and n follow the umlauts, but a text with a digit or a to f in that place
// would have to be split. The lambda at the end turns name into part of the test's name, so names
// must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, GermanBox,
    testing::Values(BoxCase{"out_of_memory",
                            EditorAsk::OutOfMemory{},
                            {"Nicht gen\xC3\xBCgend Speicher f\xC3\xBCr diese", "Operation."},
                            "Error",
                            OkButton,
                            Key::Enter,
                            CmdOk},
                    BoxCase{"read_error",
                            EditorAsk::ReadError{Name},
                            {"Lesefehler bei Datei /src/prog.asm."},
                            "Error",
                            OkButton,
                            Key::Enter,
                            CmdOk},
                    BoxCase{"write_error",
                            EditorAsk::WriteError{Name},
                            {"Schreibfehler bei Datei", "/src/prog.asm."},
                            "Error",
                            OkButton,
                            Key::Enter,
                            CmdOk},
                    BoxCase{"create_error",
                            EditorAsk::CreateError{Name},
                            {"Erzeugefehler bei Datei", "/src/prog.asm."},
                            "Error",
                            OkButton,
                            Key::Enter,
                            CmdOk},
                    BoxCase{"save_modified",
                            EditorAsk::SaveModified{Name},
                            {"/src/prog.asm wurde ge\xC3\xA4ndert.", "Sichern?"},
                            "Information",
                            YesNoCancel,
                            Alt('N'),
                            CmdNo},
                    BoxCase{"save_untitled",
                            EditorAsk::SaveUntitled{},
                            {"Save untitled file?"},
                            "Information",
                            YesNoCancel,
                            Key::Escape,
                            CmdCancel},
                    BoxCase{"search_failed",
                            EditorAsk::SearchFailed{},
                            {"Suchstring nicht gefunden."},
                            "Error",
                            OkButton,
                            Key::Enter,
                            CmdOk},
                    BoxCase{"replace_prompt",
                            EditorAsk::ReplacePrompt{{0, 20}},
                            {"Dieses Vorkommen ersetzen?"},
                            "Information",
                            YesNoCancel,
                            Alt('Y'),
                            CmdYes}),
    [](const testing::TestParamInfo<BoxCase>& info) { return info.param.name; });

TEST_F(EditorAppTest, BoxGrowsSoThatALongNameIsShownWhole) {
  // The name has 1 + 60 + 1 + 60 + 1 + 60 + 4 = 187 characters, more than two full rows of the
  // 80-column screen, so it can only be shown whole when spread over several rows.
  const std::string name =
      "/" + std::string(60, 'a') + "/" + std::string(60, 'b') + "/" + std::string(60, 'c') + ".asm";
  h.call([&] { GermanEditorDialog(EditorAsk::CreateError{name}); });
  std::string shown;
  for (int y = 0; y < h.height(); ++y) {
    const std::string row = h.bytes(0, y, h.width());
    const auto from = row.find_first_of("/abc");
    // Joins the name again from its rows, cutting each from its first to its last character that
    // can belong to the name. The row with the message is left out because its own letters would
    // match too.
    if (from != std::string::npos && row.find("Erzeugefehler") == std::string::npos)
      shown += row.substr(from, row.find_last_of("/abcm.") - from + 1);
  }
  // The extra dot is the end of the box's sentence, not part of the name.
  EXPECT_EQ(shown, name + ".");
  h.key(Key::Enter);
}

TEST_F(EditorAppTest, ANameTooLongForTheScreenLosesItsMiddleAndTheQuestionStaysInView) {
  // At 3006 characters the name exceeds the 80 x 25 = 2000 cells of the screen, so no box could
  // hold it. The checks below want its beginning, the mark for the gap, its end and the question
  // all in view at once.
  const std::string name = "/" + std::string(1500, 'a') + "/" + std::string(1500, 'z') + ".asm";
  Command result = 0;
  h.call([&] { result = GermanEditorDialog(EditorAsk::SaveModified{name}); });
  EXPECT_TRUE(h.contains("  /aaaa"));
  EXPECT_TRUE(h.contains("\u00BB"));
  EXPECT_TRUE(h.contains("zzz.asm"));
  EXPECT_TRUE(h.contains("Sichern?"));
  h.key(Alt('N'));
  EXPECT_EQ(result, CmdNo);
}

TEST_F(EditorAppTest, FileNameInUtf8IsDecodedForTheBox) {
  // The umlaut takes two bytes in UTF-8 but one cell on the screen; a name drawn byte by byte
  // would show two other characters in its place.
  const std::string name = "/src/m\xC3\xBCll.asm";
  h.call([&] { GermanEditorDialog(EditorAsk::ReadError{name}); });
  EXPECT_TRUE(h.contains("Lesefehler bei Datei /src/m\xC3\xBCll.asm."));
  h.key(Key::Enter);
}

struct PromptCase {
  int cursorRow;  // on the screen; the desktop starts at row 1
  int top;        // the box's first row in the desktop
};

class ReplacePromptPlace : public testing::TestWithParam<PromptCase> {};

TEST_P(ReplacePromptPlace, StaysAtTheTopUnlessTheCursorIsNearIt) {
  const Rect desktop(0, 1, 80, 24);
  // The cursor is given in screen rows, but the bounds that come back count from the desktop's
  // top, one row lower.
  const Rect box = ReplacePromptBounds(desktop, {5, GetParam().cursorRow});
  // A box 40 columns wide starting at column 20 is centred in the 80 columns; only its top depends
  // on the cursor.
  EXPECT_EQ(box, Rect(20, GetParam().top, 60, GetParam().top + 7));
}

// The box covers desktop rows 1 to 7 (screen rows 2 to 8); two rows below its last row
// (screen row 10) it still moves down, to rows 14 to 20 (bottom edge 21, two above 23).
INSTANTIATE_TEST_SUITE_P(Rows, ReplacePromptPlace,
                         testing::Values(PromptCase{1, 14}, PromptCase{2, 14}, PromptCase{8, 14},
                                         PromptCase{10, 14}, PromptCase{11, 1}, PromptCase{23, 1}));

TEST_F(EditorAppTest, ReplacePromptAppearsWhereItsBoundsSay) {
  h.call([&] { GermanEditorDialog(EditorAsk::ReplacePrompt{{5, 3}}); });
  // The two cells are the top left and bottom right corners of a double frame in code page 437.
  // Right and bottom edges are exclusive: bounds of (20, 14, 60, 21) end at column 59 and desktop
  // row 20, which is screen row 21.
  EXPECT_EQ(h.ch(20, 15), 0xC9) << h.screenText();  // desktop row 14
  EXPECT_EQ(h.ch(59, 21), 0xBC);
  h.key(Key::Escape);
  h.call([&] { GermanEditorDialog(EditorAsk::ReplacePrompt{{5, 20}}); });
  EXPECT_EQ(h.ch(20, 2), 0xC9);
  EXPECT_EQ(h.ch(59, 8), 0xBC);
  h.key(Key::Escape);
}

TEST_F(EditorAppTest, SaveAsStartsWithTheNameAndGivesBackTheChosenOne) {
  std::string name = path("old.asm");
  Command result = 0;
  // The request refers to name itself, and the chosen path is written back through it, so the
  // string has to live until the box is closed.
  h.call([&] { result = GermanEditorDialog(EditorAsk::SaveAs{name}); });
  EXPECT_TRUE(h.contains("Sichere Datei als"));
  EXPECT_TRUE(h.contains("old.asm"));
  h.type(path("new.asm"));  // the preset text is selected: typing replaces it
  h.key(Key::Enter);
  EXPECT_NE(result, CmdCancel);
  EXPECT_EQ(name, path("new.asm"));
}

// Saving as another file that exists asks first; the answer decides whether it is written.
struct OverwriteCase {
  KeyCode answer;
  const char* other;  // the other file's text afterwards
  bool renamed;       // the window now shows the other file
};

class SaveAsOverwrite : public EditorAppTest, public testing::WithParamInterface<OverwriteCase> {};

TEST_P(SaveAsOverwrite, AsksBeforeReplacingAnotherFile) {
  const OverwriteCase& c = GetParam();
  write("prog.asm", "old");
  write("other.asm", "other");
  EditorWindow* w = open(path("prog.asm"));
  // The text goes in at the start of the file, so the window holds "new old" while prog.asm on
  // disk keeps "old" whatever the answer is.
  h.type("new ");
  h.command(CmdSaveAs);
  h.type(path("other.asm"));
  h.key(Key::Enter);
  EXPECT_TRUE(h.contains(path("other.asm") + " ")) << h.screenText();
  EXPECT_TRUE(h.contains("existiert bereits. Überschreiben?"));
  EXPECT_TRUE(h.contains("Confirm"));
  h.key(c.answer);
  EXPECT_EQ(read("other.asm"), c.other);
  EXPECT_EQ(read("prog.asm"), "old");
  EXPECT_EQ(editorOf(w).fileName(), path(c.renamed ? "other.asm" : "prog.asm"));
  // Only a save that was carried out clears the modified flag; after a refusal the window keeps
  // both its old name and its unsaved change.
  EXPECT_EQ(editorOf(w).modified(), !c.renamed);
}

INSTANTIATE_TEST_SUITE_P(Answers, SaveAsOverwrite,
                         testing::Values(OverwriteCase{Alt('Y'), "new old", true},
                                         OverwriteCase{Alt('N'), "other", false},
                                         OverwriteCase{Key::Escape, "other", false}));

TEST_F(EditorAppTest, SavingAsTheOwnFileOrANewOneAsksNothing) {
  write("prog.asm", "old");
  EditorWindow* w = open(path("prog.asm"));
  // The first round saves the file onto itself, the second under a name that does not exist yet.
  // The cursor stays behind the typed letter, so the text grows from "xold" to "xxold".
  for (const char* name : {"prog.asm", "fresh.asm"}) {
    h.type("x");
    h.command(CmdSaveAs);
    h.type(path(name));
    h.key(Key::Enter);
    EXPECT_FALSE(h.contains("existiert bereits")) << name;
    EXPECT_FALSE(editorOf(w).modified()) << name;
    EXPECT_EQ(editorOf(w).fileName(), path(name));
  }
  EXPECT_EQ(read("fresh.asm"), "xxold");
}

TEST_F(EditorAppTest, QuittingWithAnUntitledChangeAsksAndYesLeadsToSaveAs) {
  open("");
  h.type("text");
  // One quit command carries through both boxes: Yes leads to the file name, and the application
  // ends only once the text has been saved under it.
  h.command(CmdQuit);
  EXPECT_TRUE(h.contains("Save untitled file?"));
  h.key(Alt('Y'));
  EXPECT_TRUE(h.contains("Sichere Datei als"));
  h.type(path("saved.asm"));
  h.key(Key::Enter);
  EXPECT_TRUE(h.ended());
  EXPECT_EQ(read("saved.asm"), "text");
}

TEST_F(EditorAppTest, ReadOnlyFileGivesTheCreateErrorWithItsNameAndStaysChanged) {
  write("prog.asm", "old");
  EditorWindow* w = open(path("prog.asm"));
  // The permission is taken away after loading, so only the save can fail. The directory stays
  // writable and a backup could still be made there, which is why the test also checks that a
  // refused save leaves no prog.bak behind.
  std::filesystem::permissions(path("prog.asm"), std::filesystem::perms::owner_read);
  h.type("x");
  h.command(CmdSave);
  EXPECT_TRUE(h.contains("Erzeugefehler bei Datei")) << h.screenText();
  EXPECT_TRUE(h.contains(path("prog.asm") + "."));
  h.key(Key::Enter);
  EXPECT_TRUE(editorOf(w).modified());
  EXPECT_EQ(read("prog.asm"), "old");
  EXPECT_FALSE(std::filesystem::exists(path("prog.bak")));
}

TEST_F(EditorAppTest, QuittingWithAChangedFileNamesItAndCancelStays) {
  write("prog.asm", "old");
  open(path("prog.asm"));
  h.type("x");
  h.command(CmdQuit);
  EXPECT_TRUE(h.contains(path("prog.asm"))) << h.screenText();
  EXPECT_TRUE(h.contains("wurde ge\xC3\xA4ndert."));
  h.key(Key::Escape);
  EXPECT_FALSE(h.ended());
  EXPECT_EQ(read("prog.asm"), "old");
  // The cancelled attempt must have left the change in the window, since the second one asks again
  // and then saves it, with the earlier contents kept in prog.bak.
  h.command(CmdQuit);
  h.key(Alt('Y'));
  EXPECT_TRUE(h.ended());
  EXPECT_EQ(read("prog.asm"), "xold");
  EXPECT_EQ(read("prog.bak"), "old");
}

}  // namespace
}  // namespace varnel::test
