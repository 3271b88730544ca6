// The standard file dialog: its parts, buttons, list, information pane, validation and result.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/heap_budget.h"
#include "tests/support/as_ordinary_user.h"
#include "tests/support/budget_scope.h"
#include "tests/ui/file_dialog_fixture.h"
#include "ui/controls/file_dialog.h"
#include "ui/controls/file_list.h"
#include "ui/controls/file_name_line.h"
#include "ui/controls/scroll_bar.h"

namespace varnel::test {
namespace {

namespace FD = FileDialogFlag;

// Drives the standard file dialog by keys and mouse against a scratch directory and checks its
// layout, list, information pane, error boxes and resulting name. A test makes the files it needs
// before start(), because the dialog reads the directory as it opens. After that enter() types
// into the name line, which must have the focus, and the checks read the screen or the dialog's
// parts. A name that can be accepted ends the dialog and sets result; a wildcard, a directory or a
// bad name keeps it open, which open() confirms.
class FileDialogTest : public DialogRunTest<FileDialog> {
 protected:
  void start(std::uint16_t flags = FD::Open, std::array<FileDialogFilter, 2> filters = {}) {
    run(std::make_unique<FileDialog>("*.ASM", "Open a File", "~N~ame", flags, 7, filters));
  }
  std::vector<std::string> listed() const {
    std::vector<std::string> names;
    for (int i = 0; i < dialog->fileList()->range(); ++i)
      names.push_back(dialog->fileList()->getText(i, 100));
    return names;
  }
  // The budget bytes the dialog's own views take.
  static std::size_t dialogCost() {
    const std::size_t before = HeapFree();
    // NoLoadDirectory keeps directory entries out of the figure. The probe is still alive when the
    // free bytes are read again, and is released only after the difference is taken.
    const auto probe = std::make_unique<FileDialog>("*.ASM", "Open a File", "~N~ame",
                                                    FD::Open | FD::NoLoadDirectory, 7);
    return before - HeapFree();
  }
  // Typing replaces the old text because the name line's whole text is selected when it gets the
  // focus.
  void enter(const std::string& name) {
    h.type(name);
    h.key(Key::Enter);
  }
};

TEST_F(FileDialogTest, PartsStandWhereTheyBelong) {
  dir.file("a.asm");
  start();
  // Right and bottom edges are exclusive: 64 - 15 = 49 columns and 21 - 2 = 19 rows.
  EXPECT_EQ(dialog->bounds(), Rect(15, 2, 64, 21));  // 49 x 19, centred on the desktop
  EXPECT_EQ(dialog->nameLine()->bounds(), Rect(3, 3, 31, 4));
  EXPECT_EQ(dialog->fileList()->bounds(), Rect(3, 6, 34, 14));
  EXPECT_EQ(dialog->fileList()->scrollBar()->bounds(), Rect(3, 14, 34, 15));
  EXPECT_EQ(dialog->infoPane()->bounds(), Rect(1, 16, 48, 18));
  EXPECT_EQ(bytes(17, 0, 15), "\xCD Open a File \xCD");
  EXPECT_EQ(bytes(2, 2, 5), " Name");
  EXPECT_EQ(bytes(2, 5, 6), " Files");
  EXPECT_EQ(bytes(31, 3, 3), "\xDE\x19\xDD");                 // the history button
  EXPECT_EQ(bytes(3, 3, 7), " *.ASM ");                       // preset with the wildcard
  EXPECT_EQ(bytes(3, 6, 15), " a.asm        \xB3");           // first column and its divider
  // The list ends before column 34, so the right arrow stands in column 33.
  EXPECT_EQ(bytes(3, 14, 1) + bytes(33, 14, 1), "\x11\x10");  // the scroll bar's arrows
  EXPECT_EQ(attribute(3, 3), color(DialogColor::InputNormal));
  EXPECT_EQ(attribute(20, 10), color(DialogColor::ListNormal));
  EXPECT_EQ(attribute(1, 17), color(DialogColor::InfoPane));
  EXPECT_EQ(attribute(47, 16), color(DialogColor::InfoPane));
  EXPECT_TRUE(dialog->nameLine()->focused());
}

// A screen smaller than the dialog shows its top-left part: the title and the name line.
TEST_F(FileDialogTest, OpensWithItsCornerOnAScreenSmallerThanItself) {
  h.resize(40, 12);
  start();
  EXPECT_EQ(dialog->origin(), (Point{0, 0}));
  EXPECT_EQ(bytes(17, 0, 15), "\xCD Open a File \xCD");
  EXPECT_EQ(bytes(3, 3, 7), " *.ASM ");
}

TEST_F(FileDialogTest, AScreenShrinkingUnderTheDialogLeavesItsPartsInPlace) {
  start();
  // Both sizes are smaller than the 49 x 19 dialog. The bounds are in the dialog's own coordinates
  // and must come out the same after each step.
  for (const Point size : {Point{40, 12}, Point{30, 8}}) {
    h.resize(size.x, size.y);
    EXPECT_EQ(dialog->nameLine()->bounds(), Rect(3, 3, 31, 4));
    EXPECT_EQ(dialog->fileList()->scrollBar()->bounds(), Rect(3, 14, 34, 15));
  }
  EXPECT_EQ(bytes(2, 5, 6), " Files") << "the scroll bar stays off the label";
}

// One set of flags and the buttons it must give. faces and commands run in parallel, and
// defaultIndex counts into them.
struct ButtonCase {
  std::uint16_t flags;
  std::vector<std::string> faces;  // from the top, 3 rows apart
  std::vector<Command> commands;
  int defaultIndex;  // -1: none
};

// The buttons' order is fixed, whatever the order of the flags: Replace stands before Clear, the
// filters before Cancel, and Help comes last. The default is the first button standing before
// Cancel; with Help alone there is none, hence -1.
TEST_F(FileDialogTest, ButtonsFollowTheFlagsAndTheFirstIsTheDefault) {
  const FileDialogFilter txt{"~T~xt", 1200, "*.TXT"};
  const FileDialogFilter bin{"~B~in", 1201, "*.BIN"};
  const ButtonCase cases[] = {
      {FD::Open | FD::FirstFilter | FD::SecondFilter,
       {"Open", "Txt", "Bin", "Cancel"},
       {CmdFileOpen, 1200, 1201, CmdCancel},
       0},
      {FD::Ok, {"OK", "Cancel"}, {CmdFileOpen, CmdCancel}, 0},
      {FD::Clear | FD::Replace | FD::Help,
       {"Replace", "Clear", "Cancel", "Help"},
       {CmdFileReplace, CmdFileClear, CmdCancel, CmdHelp},
       0},
      {FD::Help, {"Cancel", "Help"}, {CmdCancel, CmdHelp}, -1},
      {FD::SecondFilter, {"Bin", "Cancel"}, {1201, CmdCancel}, 0},
  };
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(c.flags);
    start(c.flags, {txt, bin});
    const std::vector<Button*> found = buttons();
    ASSERT_EQ(found.size(), c.faces.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
      // Buttons are two rows high with one row between them: for i = 2 the top is 9, the button
      // fills rows 9 and 10, and the next starts at 12.
      const int top = 3 + 3 * static_cast<int>(i);
      EXPECT_EQ(found[i]->bounds(), Rect(35, top, 46, top + 2));
      EXPECT_NE(bytes(35, top, 10).find(c.faces[i]), std::string::npos) << bytes(35, top, 10);
      EXPECT_EQ(found[i]->command(), c.commands[i]);
      EXPECT_EQ(found[i]->isDefault(), static_cast<int>(i) == c.defaultIndex);
    }
    // The dialog has to end before the next case opens another, and result is reset so that this
    // CmdCancel cannot satisfy the next case's check.
    h.key(Key::Escape);
    EXPECT_EQ(result, CmdCancel);
    result = 0;
  }
}

// Matching ignores case, so "*.ASM" finds b.asm too; c.lst does not match and the name with a
// leading dot is left out. Directories are listed whatever the wildcard, with "../" before "sub/".
TEST_F(FileDialogTest, ListsMatchingFilesThenDirectoriesInTwoColumns) {
  for (const char* name : {"b.asm", "A.ASM", "c.lst", ".hidden.asm"}) dir.file(name);
  dir.directory("sub");
  start();
  EXPECT_EQ(listed(), (std::vector<std::string>{"A.ASM", "b.asm", "../", "sub/"}));
  // The 30 cells are one blank, the path, five for "*.ASM" and blanks for the rest. The
  // subtraction is unsigned, so the scratch path may have at most 24 characters.
  EXPECT_EQ(bytes(1, 16, 30),
            " " + dir.slashed() + "*.ASM" + std::string(29 - dir.slashed().size() - 5, ' '));
}

TEST_F(FileDialogTest, ALetterTypedInTheListGoesToTheNextEntryStartingWithIt) {
  for (const char* name : {"alpha.asm", "beta.asm", "Bravo.asm", "charlie.asm"}) dir.file(name);
  start();
  h.key(Key::Tab);
  // The search ignores case, starts behind the focused entry and goes round: from alpha.asm to
  // beta.asm, then Bravo.asm, then past the end to beta.asm again.
  h.key('b');
  EXPECT_EQ(dialog->fileList()->focusedEntry()->name, "beta.asm");
  h.key('B');
  EXPECT_EQ(dialog->fileList()->focusedEntry()->name, "Bravo.asm");
  h.key('b');  // round again
  EXPECT_EQ(dialog->fileList()->focusedEntry()->name, "beta.asm");
  h.key('x');  // nothing starts with it: the focus stays
  EXPECT_EQ(dialog->fileList()->focusedEntry()->name, "beta.asm");
  EXPECT_TRUE(open());
}

TEST_F(FileDialogTest, TheFocusedEntryFillsTheNameLineAndTheInfoPane) {
  dir.file("a.asm", "123");
  // A fixed time on the file lets the whole row be compared, date included.
  dir.touch("a.asm", 2023, 12, 31, 18, 7);
  dir.directory("sub");
  dir.touch("sub", 2020, 1, 2, 3, 4);
  start();
  h.key(Key::Tab);  // to the list
  EXPECT_TRUE(dialog->fileList()->focused());
  EXPECT_EQ(bytes(3, 3, 7), " a.asm ");
  EXPECT_EQ(bytes(1, 17, 42), " a.asm        3         31.Dec 2023  18:07");
  h.keys({Key::Down, Key::Down});  // past ".." to "sub/"
  EXPECT_EQ(bytes(3, 3, 11), " sub/*.ASM ");
  EXPECT_EQ(bytes(1, 17, 42), " sub          Directory  2.Jan 2020   3:04");
}

TEST_F(FileDialogTest, ALongNameEndsInAMarkerAndKeepsItsDateInTheInfoPane) {
  const std::string longName = "a-source-with-a-long-name.asm";
  dir.file(longName, "12345");
  dir.touch(longName, 2024, 5, 6, 7, 8);
  dir.directory("a-directory-with-a-long-name");
  start();
  // A column shows 13 cells of a name: 12 and the marker; a directory keeps its "/".
  EXPECT_EQ(bytes(4, 6, 14), "a-source-wit\xAF\xB3");
  // Row 6 holds the file and row 7 "../", so the directory is in row 8: 11 letters, the marker and
  // the "/" make the 13 cells.
  EXPECT_EQ(bytes(4, 8, 14), "a-directory\xAF/\xB3");
  EXPECT_EQ(bytes(1, 17, 47),
            " a-source\xAF"
            "name.asm 5          6.May 2024   7:08");
}

struct RowCase {
  DirectoryEntry entry;
  const char* row;
};

// The name is padded to 12 cells, the size to 10, day and hour to 2, and minutes get a leading
// zero. That makes 42 cells, and a name of 17 brings the row to 47. A longer name keeps 8 cells
// from each end around the marker. An 11-digit size still gets a blank after it and pushes the
// date two cells right. Padding counts cells, not bytes: the two UTF-8 bytes of the umlaut take
// one cell.
TEST(FileInfoRowTest, Formats) {
  const FileInfoWords words = FileDialogTexts{}.info;
  const RowCase cases[] = {
      {{"PROG.ASM", 1234, 2024, 3, 7, 9, 5, false}, " PROG.ASM     1234       7.Mar 2024   9:05"},
      {{"SUB", 0, 1999, 12, 31, 23, 59, true}, " SUB          Directory 31.Dec 1999  23:59"},
      {{"name-of-17-bytes.", 7, 2000, 1, 1, 0, 0, false},
       " name-of-17-bytes. 7          1.Jan 2000   0:00"},
      {{"a-name-longer-than-twelve.asm", 7, 2000, 1, 1, 0, 0, false},
       " a-name-l\xAF"
       "elve.asm 7          1.Jan 2000   0:00"},
      {{"big", 12345678901ull, 2030, 6, 15, 12, 30, false},
       " big          12345678901 15.Jun 2030  12:30"},
      {{"\xC3\xA4rger", 1, 2001, 2, 3, 4, 5, false},
       " \x84rger        1          3.Feb 2001   4:05"},
  };
  // The information pane's width: a name of up to 17 cells leaves the row whole.
  for (const RowCase& c : cases) EXPECT_EQ(FileInfoRow(c.entry, words, 47), c.row);
}

// A typed name, the wildcard in force and the full name that must come out of the two.
struct ResultCase {
  const char* typed;
  const char* wildcard;
  const char* result;  // relative to the scratch directory
};

// A name without an extension takes the wildcard's, less its "*" and "?": "*.A?M" gives ".am", and
// "PROG.*" gives none. An all-lower-case name gets it in lower case; a name with capitals gets it
// as the wildcard has it, so "Test" becomes "Test.LST". An extension alone takes the wildcard's
// stem, ".lst" becoming "PROG.lst", and "sub/.." is folded away.
TEST_F(FileDialogTest, ResultNames) {
  // The typed "ondisk" must resolve to this file, which differs from it in case and already has
  // its extension.
  dir.file("ONDISK.asm");
  dir.directory("sub");
  const ResultCase cases[] = {
      {"test", "*.ASM", "test.asm"},     {"TEST", "*.ASM", "TEST.ASM"},
      {"Test", "*.LST", "Test.LST"},     {"test.x", "*.ASM", "test.x"},
      {"sub/../y", "*.ASM", "y.asm"},    {"sub/z", "*.A?M", "sub/z.am"},
      {".lst", "PROG.*", "PROG.lst"},    {"x", "PROG.*", "x"},
      {"ondisk", "*.ASM", "ONDISK.asm"},
  };
  for (const ResultCase& c : cases)
    EXPECT_EQ(ResultFileName(c.typed, dir.slashed(), c.wildcard), dir.at(c.result)) << c.typed;
  EXPECT_EQ(ResultFileName("/abs/name", dir.slashed(), "*.ASM"), "/abs/name.asm");
}

TEST_F(FileDialogTest, APlainNameEndsTheDialogWithItsFullName) {
  start();
  enter("prog");
  EXPECT_EQ(result, CmdFileOpen);
  EXPECT_EQ(dialog->fileName(), dir.at("prog.asm"));
}

TEST_F(FileDialogTest, AWildcardNameChangesDirectoryAndWildcard) {
  dir.file("sub/one.lst");
  dir.file("sub/two.asm");
  start();
  // One entry changes both: the part up to the last "/" becomes the directory and the rest the
  // wildcard.
  enter("sub/*.LST");
  EXPECT_TRUE(open());
  EXPECT_EQ(dialog->directory(), dir.at("sub/"));
  EXPECT_EQ(dialog->wildcard(), "*.LST");
  EXPECT_EQ(listed(), (std::vector<std::string>{"one.lst", "../"}));
  EXPECT_EQ(dialog->nameLine()->text(), "*.LST");
  EXPECT_TRUE(dialog->nameLine()->focused());
  enter("*");  // a wildcard of a star alone: every file
  EXPECT_EQ(dialog->wildcard(), "*");
  EXPECT_EQ(listed(), (std::vector<std::string>{"one.lst", "two.asm", "../"}));
}

TEST_F(FileDialogTest, DirectoryNamesAndTheEmptyNameChangeIntoTheDirectory) {
  dir.file("sub/deep/x.asm");
  start();
  // A name that turns out to be a directory is entered with or without a closing "/", and the
  // wildcard stays as it was.
  enter("sub");
  EXPECT_TRUE(open());
  EXPECT_EQ(dialog->directory(), dir.at("sub/"));
  EXPECT_EQ(dialog->nameLine()->text(), "*.ASM");
  enter("deep/");
  EXPECT_EQ(dialog->directory(), dir.at("sub/deep/"));
  EXPECT_EQ(listed(), (std::vector<std::string>{"x.asm", "../"}));
  // The whole text is selected after the change of directory, so one Backspace empties the line.
  h.key(Key::Backspace);
  h.key(Key::Enter);  // empty: the same directory read again
  EXPECT_TRUE(open());
  EXPECT_EQ(dialog->directory(), dir.at("sub/deep/"));
  enter("..");
  EXPECT_EQ(dialog->directory(), dir.at("sub/"));
}

TEST_F(FileDialogTest, ADoubleClickOnAnEntryChoosesIt) {
  dir.file("a.asm");
  dir.file("b.asm");
  start();
  // The list starts in row 6 of the dialog, so row 7 is its second entry, b.asm.
  const Point second = screenAt(5, 7);
  h.doubleClick(second.x, second.y);
  EXPECT_EQ(result, CmdFileOpen);
  EXPECT_EQ(dialog->fileName(), dir.at("b.asm"));
}

TEST_F(FileDialogTest, EnterOnADirectoryEntryGoesIntoItAndOnAFileChoosesIt) {
  dir.file("sub/inner.asm");
  dir.file("top.asm");
  start();
  h.key(Key::Tab);
  h.keys({Key::Down, Key::Down, Key::Enter});  // top.asm, .., sub/
  EXPECT_TRUE(open());
  EXPECT_EQ(dialog->directory(), dir.at("sub/"));
  // Going into a directory puts the focus back on the name line, so the list has to be reached
  // again; its first entry is inner.asm.
  h.key(Key::Tab);
  h.key(Key::Enter);
  EXPECT_EQ(result, CmdFileOpen);
  EXPECT_EQ(dialog->fileName(), dir.at("sub/inner.asm"));
}

struct BadNameCase {
  std::string typed;
  const char* message;
};

// On this system "*" and "?" may stand in a file's name: picked from the list, it is that file;
// typed, it is still a wildcard.
TEST_F(FileDialogTest, AFileNamedWithWildcardCharactersIsChosenFromTheList) {
  dir.file("a*b.asm");
  dir.file("axb.asm");
  start();
  enter("a*b.asm");
  EXPECT_TRUE(open());
  EXPECT_EQ(dialog->wildcard(), "a*b.asm");
  // The name line shows the same text as before, but it now comes from the focused entry. That
  // alone makes the next Enter choose the file instead of reading the directory again.
  h.key(Key::Tab);
  EXPECT_EQ(dialog->nameLine()->text(), "a*b.asm");
  h.key(Key::Enter);
  EXPECT_EQ(result, CmdFileOpen);
  EXPECT_EQ(dialog->fileName(), dir.at("a*b.asm"));
}

TEST_F(FileDialogTest, BadNamesGiveAnErrorBoxAndKeepTheDialog) {
  dir.directory("sub");
  const BadNameCase cases[] = {
      {"nodir/x.asm", "Invalid drive or directory."},
      {"nodir/*.asm", "Invalid drive or directory."},
      {"sub/x/", "Invalid drive or directory."},
      {std::string(130, '\x84'), "Invalid file name."},  // 260 bytes once in UTF-8
  };
  // One dialog goes through all the cases, so each refusal must leave the directory and the focus
  // as they were for the next name.
  start();
  for (const BadNameCase& c : cases) {
    SCOPED_TRACE(c.typed);
    enter(c.typed);
    EXPECT_TRUE(open());
    EXPECT_TRUE(boxShows(c.message)) << h.screenText();
    h.key(Key::Enter);  // the box's OK
    EXPECT_FALSE(boxShows(c.message));
    EXPECT_TRUE(dialog->nameLine()->focused());
    EXPECT_EQ(dialog->directory(), dir.slashed());
  }
  h.key(Key::Escape);
  EXPECT_EQ(result, CmdCancel);
}

TEST_F(FileDialogTest, EveryByteAndVeryLongNamesNeverCrashOrGetCut) {
  std::string every;
  // Counts from 1, so the zero byte is left out; "/", "*" and "?" are among the rest.
  for (int b = 1; b < 256; ++b) every += static_cast<char>(b);
  std::string high;
  for (int b = 128; b < 256; ++b) high += static_cast<char>(b);
  start();
  for (const std::string& text : {every, high}) {
    dialog->nameLine()->setText(text);
    h.key(Key::Enter);
    EXPECT_TRUE(open());
    // Only the word that both messages share is checked.
    EXPECT_TRUE(boxShows("Invalid")) << h.screenText();
    h.key(Key::Enter);
  }
  // A name of 1,000 characters is kept whole: refused, never cut to another name.
  dialog->setFileName(dir.at(std::string(1000, 'n')));
  h.key(Key::Enter);
  EXPECT_TRUE(boxShows("Invalid file name."));
  h.key(Key::Enter);
  EXPECT_TRUE(open());
}

TEST_F(FileDialogTest, ALongNameMovesTheDialogToItsDirectory) {
  // The parts of 200 and 100 letters are each within the usual limit of 255 bytes for a single
  // name, while the path as a whole is longer than that.
  const std::string deep = dir.directory(std::string(200, 'd') + "/" + std::string(100, 'e'));
  start();
  dialog->setFileName(deep + "/prog.asm");
  // The name was set from the test and not by a key, so the screen has to catch up before it is
  // read.
  h.settle();
  EXPECT_EQ(dialog->directory(), deep + "/");
  EXPECT_EQ(dialog->nameLine()->text(), "prog.asm");
  // The information pane keeps the path's start and its end with the wildcard: 46 cells.
  EXPECT_EQ(bytes(1, 16, 47),
            " " + (deep + "/").substr(0, 23) + "\xAF" + std::string(16, 'e') + "/*.ASM");
  h.key(Key::Enter);
  EXPECT_EQ(dialog->fileName(), deep + "/prog.asm");
}

TEST_F(FileDialogTest, AnUnchangedNameKeepsBytesTheScreenCannotShow) {
  const std::string odd = "odd\xFF\xFE.asm";  // not UTF-8
  dir.file(odd);
  start();
  // Tab puts the entry into the name line, where two of its bytes cannot be shown as they are. As
  // the line is not edited, the result is built from the entry's own bytes and still names the
  // file on disk.
  h.key(Key::Tab);
  h.key(Key::Enter);
  EXPECT_EQ(result, CmdFileOpen);
  EXPECT_EQ(dialog->fileName(), dir.at(odd));
}

TEST_F(FileDialogTest, AFilterButtonSwitchesTheWildcardInTheDialogsDirectory) {
  dir.file("top.txt");
  dir.file("sub/in.txt");
  dir.file("sub/in.asm");
  start(FD::Open | FD::FirstFilter, {FileDialogFilter{"~T~xt", 1200, "*.TXT"}, {}});
  enter("sub");
  // The filter's command does not end the dialog: it changes the wildcard and reads the current
  // directory, "sub/", again.
  h.key(Alt('T'));
  EXPECT_TRUE(open());
  EXPECT_EQ(dialog->wildcard(), "*.TXT");
  EXPECT_EQ(dialog->directory(), dir.at("sub/"));
  EXPECT_EQ(listed(), (std::vector<std::string>{"in.txt", "../"}));
  EXPECT_EQ(dialog->nameLine()->text(), "*.TXT");
  EXPECT_TRUE(dialog->nameLine()->focused());
  // The new wildcard also supplies the extension, so "in" becomes "in.txt" although in.asm is
  // there too.
  enter("in");
  EXPECT_EQ(dialog->fileName(), dir.at("sub/in.txt"));
}

TEST_F(FileDialogTest, ADirectoryRemovedWhileShownIsReportedNotFollowed) {
  dir.directory("sub");
  start(FD::Open | FD::FirstFilter, {FileDialogFilter{"~T~xt", 1200, "*.TXT"}, {}});
  enter("sub");
  // std::filesystem::remove takes a directory only when it is empty, so no file is made in "sub".
  std::filesystem::remove(dir.at("sub"));
  h.key(Alt('T'));
  EXPECT_TRUE(boxShows("Invalid drive or directory."));
  h.key(Key::Enter);
  h.key(Key::Enter);  // "*.TXT" in the gone directory
  EXPECT_TRUE(boxShows("Invalid drive or directory."));
  h.key(Key::Enter);
  // ".." still leads out, although the directory it starts from no longer exists.
  enter("..");
  EXPECT_EQ(dialog->directory(), dir.slashed());
  EXPECT_TRUE(open());
}

TEST_F(FileDialogTest, AFilterPressedInAGoneDirectoryStillSwitchesTheWildcard) {
  dir.directory("sub");
  dir.file("top.txt");
  start(FD::Open | FD::FirstFilter, {FileDialogFilter{"~T~xt", 1200, "*.TXT"}, {}});
  enter("sub");
  std::filesystem::remove(dir.at("sub"));
  h.key(Alt('T'));
  // Closes the error box that the filter brought up.
  h.key(Key::Enter);
  // The wildcard changes even though the directory could not be read. Name line, information pane
  // and dialog then agree, and going to ".." lists by "*.TXT".
  EXPECT_EQ(dialog->wildcard(), "*.TXT") << "as the name line shows";
  EXPECT_EQ(dialog->infoPane()->pathRow(), " " + dir.at("sub/*.TXT"));
  enter("..");
  EXPECT_EQ(listed(), (std::vector<std::string>{"top.txt", "../"}));
}

TEST(FileDialogAloneTest, AnUnreadableDirectoryIsNotEntered) {
  ResetFrameworkState();
  ScratchDirectory dir;
  CurrentDirectory here{dir.path()};
  dir.directory("closed");
  // Mode 0 does not stop root, so the check below runs as an ordinary user. The scratch directory
  // itself gets 0755 so that this user can still enter it.
  chmod(dir.at("closed").c_str(), 0);
  chmod(dir.path().c_str(), 0755);
  // No application: the error box shows nothing.
  EXPECT_TRUE(AsOrdinaryUser([&] {
    FileDialog dialog("*.ASM", "Open", "~N~ame", FD::Open, 7);
    dialog.nameLine()->setText("closed");
    // valid() is asked directly, as the dialog is not run here. A refusal must leave both the
    // directory and the typed text unchanged.
    return !dialog.valid(CmdFileOpen) && dialog.directory() == dir.slashed() &&
           dialog.nameLine()->text() == "closed";
  }));
}

TEST_F(FileDialogTest, CancelAndClearEndWithoutLookingAtTheName) {
  start(FD::Open | FD::Clear);
  // With Open this name would be refused, as "nodir" does not exist; Clear must end the dialog all
  // the same.
  h.type("nodir/x");
  h.key(Alt('C'));
  EXPECT_EQ(result, CmdFileClear);
}

TEST_F(FileDialogTest, TooManyFilesWarnsAndKeepsWhatWasRead) {
  for (int i = 0; i < 40; ++i) {
    dir.file("f" + std::to_string(100 + i) + ".asm");
    dir.file("sub/s" + std::to_string(100 + i) + ".asm");
  }
  // The file names here all have eight characters, so one entry's charge stands for each of them.
  const std::size_t perEntry = EntryCharge(DirectoryEntry{"f100.asm"});
  // The other terms cover the dialog and the application's reserve, which leaves room for the 12
  // entries expected below. The 40 files with "../" and "sub/" would need 42.
  BudgetScope budget(dialogCost() + app.lowMemoryBytes + 4096 + 12 * perEntry);
  start();
  EXPECT_TRUE(boxShows("Too many files."));
  h.key(Key::Enter);
  EXPECT_FALSE(boxShows("Too many files."));
  EXPECT_EQ(dialog->fileList()->range(), 12);
  enter("sub");  // read while the dialog runs: the box comes at once
  EXPECT_TRUE(boxShows("Too many files."));
  h.key(Key::Enter);
  EXPECT_EQ(dialog->directory(), dir.at("sub/"));
  EXPECT_GT(dialog->fileList()->range(), 0);  // the history took a few bytes of the budget
  // All of "sub" would be 40 files and "../", 41 entries, so fewer means that the list was cut.
  EXPECT_LT(dialog->fileList()->range(), 41);
  enter("..");
  // The parent directory does not fit either, so going back brings the box again, and this closes
  // it.
  h.key(Key::Enter);
  enter("f100");
  EXPECT_EQ(result, CmdFileOpen);
}

TEST_F(FileDialogTest, ReadingIsSkippedOnItsFlag) {
  dir.file("a.asm");
  start(FD::Open | FD::NoLoadDirectory);
  EXPECT_EQ(dialog->fileList()->range(), 0);
  // Accepting the preset wildcard reads the directory, here for the first time.
  h.key(Key::Enter);
  EXPECT_EQ(listed(), (std::vector<std::string>{"a.asm", "../"}));
}

}  // namespace
}  // namespace varnel::test
