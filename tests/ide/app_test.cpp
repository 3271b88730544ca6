// The environment's frame: menus, status line, indicator views, start-up, commands, quitting.
#include <regex>

#include "ide/clock_view.h"
#include "ide/commands.h"
#include "ide/memory_view.h"
#include "ide/message_line.h"
#include "platform/heap_budget.h"
#include "tests/ide/app_fixture.h"
#include "ui/editor/file_editor.h"

namespace varnel::test {
namespace {

TEST_F(IdeAppTest, StartsWithMenusStatusLineAndTheThreeViews) {
  IdeApplication& a = start();
  // The titles' columns here are the ones the menu test uses: "Datei" starts at 1, "Bearbeiten" at
  // 8, "Suchen" at 20, "Fenster" at 28, "Assemblieren" at 37.
  EXPECT_EQ(h().text(0, 0, 50), " Datei  Bearbeiten  Suchen  Fenster  Assemblieren ");
  EXPECT_EQ(h().text(0, 24, 41), " F2 Sichern  F3 Laden  Alt-F3 Schliessen ");
  // The message line takes what the status keys leave of the bottom row, 80 - 41 = 39 cells: 11
  // characters of text and 28 blanks.
  EXPECT_EQ(h().text(41, 24, 39), "Kein Fehler" + std::string(28, ' '));
  for (int x = 41; x < 80; ++x) EXPECT_EQ(h().attribute(x, 24), a.mapColor(7)) << x;

  // The budget of 32 MiB is over 9,999,999 bytes: the free memory is shown in KiB, right-aligned
  // in 7 cells.
  ASSERT_GT(HeapFree(), 9999999u);
  const std::string free = std::to_string(HeapFree() / 1024) + "K";
  // The padding relies on the figure having at most 7 characters; a longer one would make the
  // unsigned difference wrap round.
  EXPECT_EQ(h().bytes(72, 0, 7), std::string(7 - free.size(), ' ') + free);
  // The clock runs during the test, so the shape hh:mm:ss is checked and not a time.
  EXPECT_TRUE(std::regex_match(h().text(63, 0, 8), std::regex("\\d\\d:\\d\\d:\\d\\d")))
      << h().text(63, 0, 8);
  // Clock in 63 to 70, a blank in 71 and memory in 72 to 78 share one colour; cell 79 stays
  // outside the indicators.
  for (int x = 63; x < 79; ++x) EXPECT_EQ(h().attribute(x, 0), a.mapColor(2)) << x;
  EXPECT_EQ(h().ch(71, 0), ' ');
  EXPECT_EQ(h().ch(79, 0), ' ');
}

TEST_F(IdeAppTest, NoArgumentShowsNoWindowButKeepsTheClipboardHiddenAtTheBack) {
  IdeApplication& a = start();
  // windows() skips hidden windows, so it is empty although the clipboard's window is a child of
  // the desktop.
  EXPECT_TRUE(windows().empty());
  ASSERT_NE(a.clipboardWindow(), nullptr);
  EXPECT_FALSE(a.clipboardWindow()->visible());
  EXPECT_EQ(Editor::clipboard(), a.clipboardWindow()->editor());
  EXPECT_EQ(a.desktop()->children().back(), a.clipboardWindow());
}

TEST_F(IdeAppTest, EditorCommandsStartDisabledAndTheProgramsOwnEnabled) {
  start();
  // These commands work on an editor and none is visible yet; the hidden clipboard editor must not
  // enable them.
  for (Command c : {CmdCut, CmdCopy, CmdPaste, CmdUndo, CmdClear, CmdSave, CmdSaveAs, CmdFind,
                    CmdReplace, CmdSearchAgain})
    EXPECT_FALSE(View::commandEnabled(c)) << c;
  for (Command c : {CmdShowClipboard, CmdAssemble, CmdAssembleListing, CmdOpen, CmdNew})
    EXPECT_TRUE(View::commandEnabled(c)) << c;
}

struct MenuCase {
  KeyCode key;
  int x;                          // the column of the rows' first cell, below the title
  std::vector<std::string> rows;  // code page 437, between the box's borders, top to bottom
};

TEST_F(IdeAppTest, EachMenuOpensWithAltAndItsHotLetterAndListsItsItems) {
  // Some literals are split after a hex escape because the escape takes in every hex digit that
  // follows: "\x81cknehmen" would read the "c" as part of the number.
  const std::vector<MenuCase> cases = {
      {Alt('D'),
       1,
       {" Laden...    F3 ", " Neu            ", " Sichern     F2 ", " Sichern als... ", "",
        " Pfad \x84ndern... ", " DOS-Aufruf     ", " Beenden  Alt-X "}},
      {Alt('B'),
       8,
       {" Zur\x81"
        "cknehmen            ",
        "", " Ausschneiden  Shift-Del ", " Kopieren       Ctrl-Ins ", " Einkleben     Shift-Ins ",
        " Zeige Ablage            ", "", " L\x94schen        Ctrl-Del "}},
      {Alt('S'), 20, {" Finde...     ", " Ersetzen...  ", " Wiederhohlen "}},
      {Alt('F'),
       28,
       {" Gr\x94\xE1"
        "e/bewegen  Ctrl-F5 ",
        " Zoom                F5 ", " Nebeneinander          ",
        " \x9A"
        "bereinander           ",
        " N\x84"
        "chstes            F6 ",
        " Letztes       Shift-F6 ", " Schliessen      Alt-F3 "}},
      {Alt('A'),
       37,
       {" Assemblieren                    F9 ", " Assemblieren mit Listfile  CTRL-F9 "}},
  };
  start();
  for (const MenuCase& c : cases) {
    h().key(c.key);
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      // Row 0 is the menu bar and row 1 the box's top border, so item 0 stands in row 2.
      const int y = 2 + static_cast<int>(i);
      // An empty string stands for a separator, which joins the border: the check starts one cell
      // further left, at the border itself, and takes the first cell of the line with it.
      if (c.rows[i].empty())
        EXPECT_EQ(h().bytes(c.x - 1, y, 2), "\xC3\xC4") << "row " << y;  // the separator
      else
        EXPECT_EQ(h().bytes(c.x, y, static_cast<int>(c.rows[i].size())), c.rows[i])
            << "row " << y << "\n"
            << h().screenText();
    }
    // The menu has to be closed before the next pass, whose Alt key opens another one from the
    // bar.
    h().key(Key::Escape);
    h().key(Key::Escape);
  }
}

TEST_F(IdeAppTest, AssembleMenuItemsSendTheProgramsCommandsAndTheFirstEndsWithABlank) {
  IdeApplication& a = start();
  const Menu& assemble = *a.menuBar()->menu().items.at(4).submenu;
  // The last blank cannot be told from the padding before "F9" on the screen, so the item's own
  // text is compared. The tildes enclose the hot letter.
  EXPECT_EQ(assemble.items.at(0).text, "~A~ssemblieren ");
  EXPECT_EQ(assemble.items.at(0).command, CmdAssemble);
  EXPECT_EQ(assemble.items.at(1).command, CmdAssembleListing);
  for (const MenuItem& title : a.menuBar()->menu().items) EXPECT_EQ(title.helpContext, 0);
}

TEST_F(IdeAppTest, F10OpensNothing) {
  start();
  const std::string before = h().screenText();
  h().key(Key::F10);
  EXPECT_EQ(h().screenText(), before);
}

TEST_F(IdeAppTest, NewOpensAnUntitledWindowAsLargeAsTheDesktop) {
  IdeApplication& a = start();
  h().command(CmdNew);
  ASSERT_EQ(windows().size(), 1u);
  EXPECT_EQ(current(), windows()[0]);
  EXPECT_EQ(current()->bounds(), a.desktop()->extent());
  EXPECT_TRUE(current()->editor()->fileName().empty());
}

struct ArgumentCase {
  std::string argument;
  std::string onDisk;  // the file the window must show
};

TEST_F(IdeAppTest, ArgumentsOpenTheirAsmFile) {
  // The last extension gives way to .ASM ("a.b.x" becomes "A.B.ASM") and the name goes to upper
  // case, but the directory keeps its case, and a file that is there as "prog.asm" is shown under
  // that name.
  const std::vector<ArgumentCase> cases = {{"test.txt", "TEST.ASM"},
                                           {"a.b.x", "A.B.ASM"},
                                           {"noext", "NOEXT.ASM"},
                                           {"prog.asm", "prog.asm"},
                                           {"sub/x.lst", "sub/X.ASM"}};
  std::filesystem::create_directory(dir / "sub");
  // Each file holds its own name, so the text in the window tells which file was really read.
  for (const ArgumentCase& c : cases) write(c.onDisk, "; " + c.onDisk + "\r\n");
  for (const ArgumentCase& c : cases) {
    // start() drops the previous pass's harness and its application before it launches the next,
    // so one window is expected each time and not a growing number.
    start({c.argument});
    ASSERT_EQ(windows().size(), 1u) << c.argument;
    EXPECT_EQ(current()->editor()->fileName(), path(c.onDisk)) << c.argument;
    EXPECT_EQ(current()->editor()->text(), "; " + c.onDisk + "\r\n");
  }
}

TEST_F(IdeAppTest, TwoArgumentsGiveTwoFullDesktopWindowsTheSecondInFront) {
  write("ONE.ASM", "1");
  write("TWO.ASM", "2");
  IdeApplication& a = start({"one", "two"});
  // The list runs front to back, so the file opened last comes first.
  const auto shown = windows();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0]->editor()->fileName(), path("TWO.ASM"));
  EXPECT_EQ(shown[1]->editor()->fileName(), path("ONE.ASM"));
  EXPECT_EQ(current(), shown[0]);
  for (EditorWindow* w : shown) EXPECT_EQ(w->bounds(), a.desktop()->extent());
}

TEST_F(IdeAppTest, AnUnreadableArgumentIsReportedAndTheOthersStillOpen) {
  // A directory under the expected name exists but cannot be read as a file, which brings up the
  // read error without any change of permissions.
  std::filesystem::create_directory(dir / "BAD.ASM");
  write("GOOD.ASM", "good");
  IdeApplication& a = start();
  h().call([&] { a.openCommandLineFiles({"bad", "good"}); });
  EXPECT_TRUE(h().contains("Lesefehler bei Datei")) << h().screenText();
  EXPECT_TRUE(h().contains("BAD.ASM"));
  // The box holds up the opening at "bad": "good" has no window until Enter closes the box, and
  // the failed file leaves none behind.
  EXPECT_TRUE(windows().empty());
  h().key(Key::Enter);
  ASSERT_EQ(windows().size(), 1u);
  EXPECT_EQ(current()->editor()->fileName(), path("GOOD.ASM"));
}

TEST_F(IdeAppTest, ShowClipboardBringsItToTheFrontAndClosingHidesItAgain) {
  write("X.ASM", "x");
  IdeApplication& a = start({"x"});
  EditorWindow* clip = a.clipboardWindow();
  h().key(Alt('B'));
  // "b" is the hot letter of "Zeige Ablage" in the menu Alt-B has just opened.
  h().key('b');
  EXPECT_TRUE(clip->visible());
  EXPECT_NE(h().row(1).find(" Ablage "), std::string::npos) << h().row(1);
  EXPECT_EQ(current(), clip);
  EXPECT_EQ(a.desktop()->children().front(), clip);
  h().key(Alt(Key::F3));
  EXPECT_FALSE(clip->visible());
  // Closing only hides this window. The application and Editor::clipboard() both keep pointing to
  // it, so destroying it would leave them dangling.
  EXPECT_EQ(a.clipboardWindow(), clip);
  EXPECT_EQ(Editor::clipboard(), clip->editor());
  EXPECT_EQ(current()->editor()->fileName(), path("X.ASM"));
}

TEST_F(IdeAppTest, CtrlF5ResizesTheWindowFromTheMenuAndFromTheHiddenStatusKey) {
  IdeApplication& a = start();
  // Each entry is one way to begin the resizing, by key or by menu. Inside the loop the name
  // `start` means these keys and hides the fixture's start().
  for (const std::vector<KeyCode>& start :
       std::vector<std::vector<KeyCode>>{{Ctrl(Key::F5)}, {Alt('F'), 'g'}}) {
    h().command(CmdNew);
    EditorWindow* w = current();
    const Rect before = w->bounds();
    for (KeyCode k : start) h().key(k);
    // The keys return while the window is still in its dragging state; the arrow keys then work on
    // it until Enter ends that state.
    EXPECT_TRUE(w->hasState(State::Dragging));
    h().key(Shift(Key::Left));
    h().key(Key::Enter);
    EXPECT_FALSE(w->hasState(State::Dragging));
    // Shift-Left moves the right edge alone by one column, on this screen from 80 to 79.
    EXPECT_EQ(w->bounds().b.x, before.b.x - 1);
    h().key(Alt(Key::F3));
  }
  (void)a;
}

TEST_F(IdeAppTest, OpenRunsTheFileDialogOnAsmFilesAndOpensTheChosenFile) {
  write("PROG.ASM", "prog");
  start();
  h().key(Key::F3);
  // The screen text is UTF-8, where the capital O umlaut is C3 96; the literal is split because
  // the "f" after it is a hex digit.
  EXPECT_TRUE(
      h().contains("Datei \xC3\x96"
                   "ffnen"))
      << h().screenText();
  EXPECT_TRUE(h().contains("*.ASM"));
  h().type("PROG.ASM");
  h().key(Key::Enter);
  ASSERT_EQ(windows().size(), 1u) << h().screenText();
  EXPECT_EQ(current()->editor()->fileName(), path("PROG.ASM"));
  EXPECT_EQ(current()->bounds(), app().desktop()->extent());
}

TEST_F(IdeAppTest, ChangeDirectoryRunsTheDirectoryDialog) {
  start();
  h().key(Alt('D'));
  h().key('p');
  EXPECT_TRUE(h().contains("Verzeichnis wechseln")) << h().screenText();
  h().key(Key::Escape);
  EXPECT_FALSE(h().contains("Verzeichnis wechseln"));
  // Paths are compared as text, so `dir` must be spelt as the system reports the current
  // directory.
  EXPECT_EQ(std::filesystem::current_path(), dir);
}

TEST_F(IdeAppTest, TheDosShellRunsTheCommandProcessorAndRedrawsEverythingAfterwards) {
  write("X.ASM", "x");
  IdeApplication& a = start({"x"});
  int runs = 0;
  // The hook stands in for the command processor. The screen must already be suspended when it
  // runs, so the count is 1 inside it and still 1 afterwards.
  a.shell = [&] {
    ++runs;
    EXPECT_EQ(h().backend().suspensions(), 1);
  };
  std::vector<std::string> before;
  for (int y = 1; y < h().height(); ++y) before.push_back(h().row(y));  // the clock aside
  h().key(Alt('D'));
  // Taken with the menu already open, so that drawing the menu does not count towards the redraw.
  const long presented = h().backend().cellsPresented();
  h().key('d');
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(h().backend().suspensions(), 1);
  // A full redraw presents at least 80 * 25 = 2000 cells; presenting only the cells that differ
  // would give fewer.
  EXPECT_GE(h().backend().cellsPresented() - presented, 80 * 25);
  // `before` starts at screen row 1, hence the index y - 1. Row 0 is compared separately, up to
  // the end of the titles, because the clock may have moved on.
  for (int y = 1; y < h().height(); ++y) EXPECT_EQ(h().row(y), before[y - 1]) << y;
  EXPECT_EQ(h().text(0, 0, 50), " Datei  Bearbeiten  Suchen  Fenster  Assemblieren ");
  EXPECT_EQ(current()->editor()->fileName(), path("X.ASM"));
}

TEST_F(IdeAppTest, OpenEndedWithCancelOpensNothing) {
  start();
  h().key(Key::F3);
  h().key(Key::Escape);
  EXPECT_TRUE(windows().empty());
}

TEST_F(IdeAppTest, AltXQuitsWhenEveryWindowAgrees) {
  start();
  h().command(CmdNew);
  // The new window is untouched, so there is nothing to ask about saving and the run ends at once.
  h().key(Alt('X'));
  EXPECT_TRUE(h().ended());
}

}  // namespace
}  // namespace varnel::test
