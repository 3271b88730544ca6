// F9 and Ctrl-F9 in an environment of editor windows: what is assembled, saved and reloaded,
// and how the user is taken to the field in error.
#include <cerrno>
#include <filesystem>
#include <limits>
#include <string>

#include "tests/ide/assemble_fixture.h"
#include "tests/support/file_faults.h"

namespace varnel::test {
namespace {

constexpr const char* Good = "START: ADD #1, #2, X\r\n        EQU X $10\r\n";
// Line 2 uses a label nobody defines.
constexpr const char* Undefined =
    "        ADD #1, #2, X\r\n        ADD NIRGENDS, #0, X\r\n        EQU X $10\r\n";

TEST_F(AssembleTest, WindowsThatAreNoSourceAreNotAssembled) {
  write("prog.lst", "listing\r\n");
  struct Case {
    const char* what;
    std::function<void()> arrange;
  };
  const Case cases[] = {
      {"no window", [] {}},
      {"untitled", [&] { h.call([&] { app->open(""); }); }},
      {"clipboard",
       [&] {
         h.call([&] {
           clipboard->show();
           clipboard->select();
         });
       }},
      {"listing", [&] { open("prog.lst"); }},
  };
  for (const Case& c : cases) {
    c.arrange();
    f9();
    EXPECT_EQ(app->message, "(none)") << c.what;
    EXPECT_FALSE(std::filesystem::exists(path("prog.bak"))) << c.what;
  }
}

TEST_F(AssembleTest, AnUnchangedSourceIsSavedWithAFreshBackupAndAssembled) {
  write("prog.asm", Good);
  write("prog.bak", "old backup");
  EditWindow* w = open("prog.asm");
  f9();
  EXPECT_EQ(app->message, "Kein Fehler");
  EXPECT_EQ(read("prog.bak"), Good);
  EXPECT_EQ(read("prog.asm"), Good);
  EXPECT_TRUE(std::filesystem::exists(path("prog.obj")));
  EXPECT_EQ(current(), w);
  EXPECT_FALSE(h.contains("Assembliere"));  // the progress window is gone
}

TEST_F(AssembleTest, TheEditedTextIsWhatIsAssembled) {
  write("prog.asm", Undefined);
  EditWindow* w = open("prog.asm");
  h.call([&] { w->editor()->selectAndCenter(0, 0); });
  h.call([&] { w->editor()->setText(Good); });
  h.call([&] { w->editor()->insertText(" "); });  // now modified
  f9();
  EXPECT_EQ(app->message, "Kein Fehler");
  EXPECT_EQ(read("prog.asm"), std::string(" ") + Good);
  EXPECT_FALSE(w->editor()->modified());
}

TEST_F(AssembleTest, ASuccessfulRunReloadsEveryWindowAtItsStart) {
  write("prog.asm", Good);
  write("other.asm", "old\r\n");
  EditWindow* other = open("other.asm");
  h.call([&] { other->editor()->selectAndCenter(1, 3); });
  EditWindow* w = open("prog.asm");
  h.call([&] { w->editor()->selectAndCenter(6, 9); });
  write("other.asm", "changed on disk\r\n");
  f9();
  EXPECT_EQ(other->editor()->text(), "changed on disk\r\n");
  for (EditWindow* v : {w, other}) {
    EXPECT_EQ(cursor(v), 0u);
    EXPECT_FALSE(v->editor()->model().hasSelection());
  }
}

TEST_F(AssembleTest, AListingWindowShowsTheNewListingAfterCtrlF9) {
  write("prog.asm", Good);
  write("prog.lst", "stale\r\n");
  EditWindow* listing = open("prog.lst");
  open("prog.asm");
  ctrlF9();
  EXPECT_EQ(app->message, "Kein Fehler");
  EXPECT_EQ(listing->editor()->text(), read("prog.lst"));
  EXPECT_NE(listing->editor()->text().find("START"), std::string::npos);
}

TEST_F(AssembleTest, AnErrorSelectsTheFieldAndCentresItsLine) {
  std::string text;
  for (int i = 0; i < 60; ++i) text += "        ADD #1, #2, $10\r\n";
  const std::size_t errorAt = text.size() + 8;
  text += "        KAPUTT #1\r\n";
  for (int i = 0; i < 60; ++i) text += "        ADD #1, #2, $10\r\n";
  write("prog.asm", text);
  EditWindow* w = open("prog.asm");
  f9();
  EXPECT_EQ(app->message, "Unbekannter Befehl");
  EXPECT_EQ(current(), w);
  EXPECT_EQ(selected(w), "KAPUTT");
  EXPECT_EQ(cursor(w), errorAt);
  const int rows = w->editor()->height();
  EXPECT_EQ(w->editor()->delta().y, 60 - (rows - 1) / 2);
}

TEST_F(AssembleTest, AnErrorInAnIncludeOpensItsFileOnceAndThenSelectsThatWindow) {
  write("prog.asm", "        INCLUDE defs\r\n        ADD #1, #2, $10\r\n");
  write("defs.asm", "        EQU A 1\r\n        KAPUTT\r\n");
  EditWindow* main = open("prog.asm");
  f9();
  EXPECT_EQ(app->message, "Unbekannter Befehl");
  EditWindow* defs = current();
  ASSERT_NE(defs, main);
  EXPECT_EQ(defs->editor()->fileName(), path("defs.asm"));
  EXPECT_EQ(app->desktop()->children().front(), defs);
  EXPECT_EQ(selected(defs), "KAPUTT");
  EXPECT_EQ(app->opened, 1);

  h.call([&] { main->select(); });
  const int windows = windowCount();
  f9();
  EXPECT_EQ(current(), defs);
  EXPECT_EQ(selected(defs), "KAPUTT");
  EXPECT_EQ(windowCount(), windows);
  EXPECT_EQ(app->opened, 1);
}

TEST_F(AssembleTest, AMissingIncludeSelectsItsNameInTheMainFile) {
  write("prog.asm", "        ADD #1, #2, $10\r\n        INCLUDE fehlt\r\n");
  EditWindow* main = open("prog.asm");
  f9();
  // The run stopped at the missing file: its window cannot open, the editor's box names it, and
  // the main window, where the range lies, takes the error.
  EXPECT_TRUE(h.contains("Lesefehler")) << h.screenText();
  EXPECT_TRUE(h.contains("/FEHLT.A")) << h.screenText();  // the name, wrapped in the box
  confirmBoxes("Lesefehler");
  EXPECT_EQ(app->message.rfind("Datei nicht gefunden", 0), 0u) << app->message;
  EXPECT_EQ(current(), main);
  EXPECT_EQ(selected(main), "fehlt");
  EXPECT_EQ(windowCount(), 2);  // the clipboard and the main window
}

TEST_F(AssembleTest, AnIncludeDeletedSinceItsWindowOpenedStillLeadsToTheMainFile) {
  write("prog.asm", "        ADD #1, #2, $10\r\n        INCLUDE defs\r\n");
  write("defs.asm", "        ADD #1, #2, $10\r\n");
  EditWindow* defs = open("defs.asm");
  EditWindow* main = open("prog.asm");
  std::filesystem::remove(path("defs.asm"));
  f9();
  confirmBoxes("Lesefehler");  // the reload of defs.asm fails
  EXPECT_EQ(app->message.rfind("Datei nicht gefunden", 0), 0u) << app->message;
  EXPECT_EQ(current(), main);
  EXPECT_EQ(selected(main), "defs");
  EXPECT_FALSE(defs->editor()->model().hasSelection());
}

// Once the clipboard has been shown it is no longer rearmost: the window that is gets its
// refresh all the same, and the clipboard none.
TEST_F(AssembleTest, TheRearmostWindowIsRefreshedOnceTheClipboardIsNoLongerRearmost) {
  write("prog.asm", "        INCLUDE defs\r\n");
  write("defs.asm", "        KAPUTT\r\n");
  EditWindow* rearmost = open("defs.asm");
  EditWindow* main = open("prog.asm");
  h.call([&] {
    clipboard->show();
    clipboard->select();  // the clipboard comes forward; defs.asm's window is now rearmost
    clipboard->editor()->insertText("clip");
    clipboard->hide();
    main->select();
  });
  ASSERT_EQ(app->desktop()->children().back(), rearmost);
  write("defs.asm", "        KAPUTT\r\n; changed\r\n");
  f9();
  EXPECT_EQ(rearmost->editor()->text(), "        KAPUTT\r\n; changed\r\n");  // reloaded
  EXPECT_EQ(app->opened, 0);  // the error is shown in it
  EXPECT_EQ(current(), rearmost);
  EXPECT_EQ(selected(rearmost), "KAPUTT");
  EXPECT_EQ(clipboard->editor()->text(), "clip");
}

TEST_F(AssembleTest, TheErrorGoesToTheWindowFurthestBackOnThatFile) {
  write("prog.asm", "        INCLUDE defs\r\n");
  write("defs.asm", "        KAPUTT\r\n");
  EditWindow* back = open("defs.asm");
  EditWindow* front = open("defs.asm");
  EditWindow* main = open("prog.asm");
  f9();
  EXPECT_EQ(current(), back);
  EXPECT_EQ(selected(back), "KAPUTT");
  EXPECT_FALSE(front->editor()->model().hasSelection());
  EXPECT_NE(current(), main);
}

TEST_F(AssembleTest, TypingInAnotherWindowIsNotThrownAway) {
  write("prog.asm", "        INCLUDE defs\r\n");
  write("defs.asm", "        KAPUTT\r\n");
  EditWindow* defs = open("defs.asm");
  h.call([&] { defs->editor()->insertText("; mein Kommentar\r\n"); });
  write("other.asm", "old\r\n");
  EditWindow* other = open("other.asm");
  h.call([&] { other->editor()->insertText("x"); });
  open("prog.asm");
  f9();
  EXPECT_EQ(defs->editor()->text(), "; mein Kommentar\r\n        KAPUTT\r\n");
  EXPECT_TRUE(defs->editor()->modified());
  EXPECT_EQ(other->editor()->text(), "xold\r\n");
  EXPECT_TRUE(other->editor()->modified());
  // The file's error range is still shown in the window with the user's text.
  EXPECT_EQ(current(), defs);
  EXPECT_EQ(cursor(defs), 8u);
  EXPECT_EQ(app->opened, 0);
}

TEST_F(AssembleTest, AnErrorRangeBeyondTheTextEndsAtTheText) {
  write("prog.asm", "        INCLUDE defs\r\n");
  write("defs.asm", "        EQU A 1\r\n        KAPUTT\r\n");
  EditWindow* defs = open("defs.asm");
  h.call([&] { defs->editor()->setText("; kurz"); });
  h.call([&] { defs->editor()->insertText("!"); });  // modified: kept, shorter than the file
  open("prog.asm");
  f9();
  EXPECT_EQ(current(), defs);
  EXPECT_EQ(cursor(defs), defs->editor()->model().size());
}

TEST_F(AssembleTest, EscapeStopsTheRunAndOtherKeysArriveAfterIt) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "        ADD #1, #2, $10\r\n";
  write("prog.asm", text);
  EditWindow* w = open("prog.asm");
  h.sendAll({Event::keyDown('x', 'x'), Event::keyDown(Key::F9), Event::keyDown(Key::Escape),
             Event::keyDown('y', 'y')});
  EXPECT_EQ(app->message, "Benutzer-Abbruch");
  EXPECT_FALSE(std::filesystem::exists(path("prog.obj")));
  EXPECT_EQ(current(), w);
  // 'x' was typed and saved before the run; 'y' waited for the run's end and was typed at
  // the cursor, which the stop put on the first line's last field.
  EXPECT_EQ(read("prog.asm").substr(0, 1), "x");
  EXPECT_NE(w->editor()->text().find('y'), std::string::npos);
  EXPECT_TRUE(w->editor()->modified());
}

TEST_F(AssembleTest, ASaveThatFailsKeepsTheTextAndStillRuns) {
  write("prog.asm", Good);
  EditWindow* w = open("prog.asm");
  // Neither the backup nor the file can be written: both names are directories.
  std::filesystem::remove(path("prog.asm"));
  std::filesystem::create_directory(path("prog.asm"));
  std::filesystem::create_directories(path("prog.bak/full"));
  f9();
  EXPECT_TRUE(h.contains("Erzeugefehler bei Datei")) << h.screenText();
  h.key(Key::Enter);
  EXPECT_EQ(app->message.rfind("Datei nicht gefunden", 0), 0u) << app->message;
  EXPECT_EQ(w->editor()->text(), Good);
  EXPECT_EQ(current(), w);
}

// F9's save fails as any other where the old version could not be kept: the file, its backup
// and the modified mark stay, and the run takes the file as it is on the disk.
TEST_F(AssembleTest, ASaveWhoseBackupCannotBeMadeFailsAndTheRunTakesTheOldFile) {
  write("prog.asm", Undefined);
  write("prog.bak", "older");
  EditWindow* w = open("prog.asm");
  h.call([&] { w->editor()->insertText("; neu\r\n"); });
  {
    FileFaults faults;
    faults.fail(FileStep::Link, 1, EPERM).fail(FileStep::Write, 2, ENOSPC);  // no room to copy
    f9();
  }
  EXPECT_TRUE(h.contains("Schreibfehler bei Datei")) << h.screenText();
  h.key(Key::Enter);
  EXPECT_EQ(read("prog.asm"), Undefined);
  EXPECT_EQ(read("prog.bak"), "older");
  EXPECT_TRUE(w->editor()->modified());
  EXPECT_EQ(w->editor()->text().rfind("; neu\r\n", 0), 0u);
  EXPECT_EQ(app->message.rfind("undefiniertes Label", 0), 0u) << app->message;
}

TEST_F(AssembleTest, ADeletedSourceIsWrittenAgain) {
  write("prog.asm", Good);
  open("prog.asm");
  std::filesystem::remove(path("prog.asm"));
  f9();
  EXPECT_EQ(app->message, "Kein Fehler");
  EXPECT_EQ(read("prog.asm"), Good);
}

TEST_F(AssembleTest, AListingTooLargeToReloadGivesABox) {
  std::string text;
  for (int i = 0; i < 2500; ++i) text += "        ADD #1, #2, $10\r\n";
  ASSERT_LT(text.size(), 65520u);
  write("prog.asm", text);
  write("prog.lst", "small\r\n");
  EditWindow* listing = open("prog.lst");
  open("prog.asm");
  ctrlF9();
  ASSERT_GT(std::filesystem::file_size(path("prog.lst")), 65520u);
  EXPECT_TRUE(h.contains("Nicht genügend Speicher")) << h.screenText();
  h.key(Key::Enter);
  EXPECT_EQ(app->message, "Kein Fehler");
  EXPECT_TRUE(listing->editor()->text().empty());
}

TEST_F(AssembleTest, WithMemoryTooShortForTheProgressWindowTheRunStillTakesPlace) {
  write("prog.asm", Good);
  open("prog.asm");
  h.call([&] { app->lowMemoryBytes = std::numeric_limits<std::size_t>::max(); });
  f9();
  EXPECT_EQ(app->message, "Kein Fehler");
  EXPECT_TRUE(std::filesystem::exists(path("prog.obj")));
}

TEST_F(AssembleTest, FiftyWindowsOpen) {
  write("prog.asm", "        INCLUDE defs\r\n");
  write("defs.asm", "        KAPUTT\r\n");
  for (int i = 0; i < 49; ++i) open(i % 2 ? "defs.asm" : "prog.asm");
  EditWindow* main = open("prog.asm");
  f9();
  EXPECT_EQ(app->message, "Unbekannter Befehl");
  EXPECT_NE(current(), main);
  EXPECT_EQ(selected(current()), "KAPUTT");
  EXPECT_EQ(app->opened, 0);
}

}  // namespace
}  // namespace varnel::test
