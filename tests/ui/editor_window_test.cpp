// File editors and editor windows: load, save with backups, save as, close check, the window.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "tests/support/file_contents.h"
#include "tests/support/scratch_directory.h"
#include "tests/ui/editor_dialog_script.h"
#include "tests/ui/editor_file_size_limit.h"
#include "tests/ui/editor_host.h"
#include "ui/controls/scroll_bar.h"
#include "ui/editor/edit_window.h"
#include "ui/editor/editor_indicator.h"
#include "ui/editor/editor_settings.h"
#include "ui/editor/file_editor.h"
#include "ui/editor/text_buffer.h"

namespace varnel::test {
namespace {

namespace fs = std::filesystem;

// Runs file editors and their windows against real files in a scratch directory, with scripted
// answers in place of the dialogs. A test writes a file, opens it through the host, edits it with
// keys and saves or closes it, then compares the files on disk, the editor's name and modified
// state, and the dialogs asked for. The window tests build on the same fixture and check how the
// frame's scroll bars, indicator and title follow the editor. Settings and clipboard are shared
// between tests, so they are reset around each one.
class FileEditorTest : public testing::Test {
 protected:
  // Among other things this turns backups on again, which one test switches off and the save test
  // relies on.
  void SetUp() override { SharedEditorSettings() = EditorSettings{}; }
  // Drops the static pointer while the host, which owns the editor, still exists.
  void TearDown() override { Editor::setClipboard(nullptr); }
  std::string path(const std::string& name) const { return dir.at(name); }
  void write(const std::string& name, const std::string& text) const {
    WriteFile(path(name), text);
  }
  std::string read(const std::string& name) const { return ReadFile(path(name)); }
  // The file is already loaded, or its failure reported, when this returns. An empty name gives an
  // untitled editor. The host owns the result.
  FileEditor* open(const std::string& fileName) {
    return host.insert(
        std::make_unique<FileEditor>(Rect(0, 0, 30, 8), nullptr, nullptr, nullptr, fileName));
  }
  void key(KeyCode code) {
    Event e = Event::keyDown(code);
    host.handleEvent(e);
  }

  // Members are destroyed in reverse order, so the host and its editors go first, while the dialog
  // script and the directory still exist.
  ScratchDirectory dir;
  DialogScript dialog;
  EditorHost host{60, 20};
};

TEST_F(FileEditorTest, LoadingStartsAtTheTopUnmodifiedAndWithoutUndo) {
  write("prog.asm", "ONE\r\nTWO\r\n");
  // The name is folded to its plain form, although no directory "sub" was created.
  FileEditor* editor = open(path("sub/../prog.asm"));
  EXPECT_TRUE(editor->valid(CmdValid));
  EXPECT_EQ(editor->fileName(), path("prog.asm"));
  EXPECT_EQ(editor->text(), "ONE\r\nTWO\r\n");
  EXPECT_FALSE(editor->modified());
  EXPECT_EQ(host.row(1, 0, 3), "TWO");
  // Moves the cursor and makes an edit, so that the checks after the reload have a position, a
  // modified mark and an undo step to see cleared.
  key(Ctrl(Key::End));
  key('x');
  write("prog.asm", "NEW");
  EXPECT_TRUE(editor->loadFile());
  EXPECT_EQ(editor->text(), "NEW");
  EXPECT_EQ(editor->model().cursor(), 0u);
  EXPECT_FALSE(editor->model().hasSelection());
  EXPECT_FALSE(editor->model().canUndo());
  EXPECT_FALSE(editor->modified());
  // Reloading over modified text discards the edit without asking.
  EXPECT_TRUE(dialog.calls.empty());
}

// The lookup ignores case, and the editor then keeps the name of the file it found, not the one it
// was given.
TEST_F(FileEditorTest, NameTakesTheSpellingFoundOnDisk) {
  write("prog.asm", "x");
  FileEditor* editor = open(path("PROG.ASM"));
  EXPECT_EQ(editor->fileName(), path("prog.asm"));
  EXPECT_EQ(editor->text(), "x");
}

TEST_F(FileEditorTest, MissingFileIsAReadErrorWithItsFullName) {
  FileEditor* editor = open(path("missing.asm"));
  EXPECT_FALSE(editor->valid(CmdValid));
  EXPECT_EQ(editor->text(), "");
  // Asserted rather than expected, as the lines below index the first call.
  ASSERT_EQ(dialog.calls.size(), 1u);
  EXPECT_EQ(dialog.calls[0].kind, ReadError);
  EXPECT_EQ(dialog.calls[0].fileName, path("missing.asm"));
}

// One byte over the limit is refused and nothing is loaded in part; a file of exactly MaxSize
// bytes still opens.
TEST_F(FileEditorTest, FileOverTheLimitIsOutOfMemoryAndLeavesTheTextEmpty) {
  write("big.asm", std::string(TextBuffer::MaxSize + 1, 'x'));
  FileEditor* editor = open(path("big.asm"));
  EXPECT_FALSE(editor->valid(CmdValid));
  EXPECT_EQ(editor->text(), "");
  EXPECT_EQ(dialog.kinds(), (std::vector<int>{OutOfMemory}));
  write("full.asm", std::string(TextBuffer::MaxSize, 'x'));
  EXPECT_TRUE(open(path("full.asm"))->valid(CmdValid));
}

TEST_F(FileEditorTest, SaveCommandWritesAndKeepsTheOldVersionAsBackup) {
  write("PROG.ASM", "old");
  FileEditor* editor = open(path("PROG.ASM"));
  key(Ctrl(Key::End));
  key('!');
  EXPECT_TRUE(editor->modified());
  Event save = Event::command(CmdSave);
  host.handleEvent(save);
  EXPECT_EQ(read("PROG.ASM"), "old!");
  // The backup takes the file's name with the extension replaced.
  EXPECT_EQ(read("PROG.BAK"), "old");
  EXPECT_FALSE(editor->modified());
  EXPECT_TRUE(editor->save());  // unchanged text is written all the same
  // Each save replaces the backup with what was on disk just before, so the second one loses
  // "old".
  EXPECT_EQ(read("PROG.BAK"), "old!");
}

TEST_F(FileEditorTest, NoBackupWhenTheFlagIsOff) {
  SharedEditorSettings().flags &= ~EditorFlags::BackupFiles;
  write("PROG.ASM", "old");
  EXPECT_TRUE(open(path("PROG.ASM"))->save());
  EXPECT_FALSE(fs::exists(path("PROG.BAK")));
}

TEST_F(FileEditorTest, CreateErrorNamesTheFileAndKeepsTheTextModified) {
  FileEditor* editor = open("");
  key('a');
  // An untitled text has no file to go to, so save turns into save as. The chosen directory does
  // not exist, which makes creating the file fail.
  dialog.saveAs = [&](std::string& name) { name = path("nodir/x.asm"); };
  dialog.answers = {CmdOk};
  EXPECT_FALSE(editor->save());
  EXPECT_EQ(dialog.kinds(), (std::vector<int>{SaveAs, CreateError}));
  EXPECT_EQ(dialog.calls[1].fileName, path("nodir/x.asm"));
  EXPECT_TRUE(editor->modified());
}

TEST_F(FileEditorTest, WriteErrorNamesTheFileAndKeepsTheTextModifiedAndTheFileWhole) {
  write("prog.asm", "old");
  FileEditor* editor = open(path("prog.asm"));
  editor->setText(std::string(4000, 'x'));
  // The typed key makes 4001 bytes and marks the text as modified.
  key('a');
  {
    // Makes the write fail partway, at 1000 bytes. The block ends the limit before the checks run.
    FileSizeLimit limit(1000);
    EXPECT_FALSE(editor->save());
  }
  EXPECT_EQ(dialog.kinds(), (std::vector<int>{WriteError}));
  EXPECT_EQ(dialog.calls[0].fileName, path("prog.asm"));
  EXPECT_TRUE(editor->modified());
  // The failed write must not have touched the old contents, so the target cannot be truncated
  // before the new text is complete.
  EXPECT_EQ(read("prog.asm"), "old");
}

TEST_F(FileEditorTest, SaveAsStartsFromTheCurrentNameAndCancelKeepsIt) {
  write("a.asm", "text");
  FileEditor* editor = open(path("a.asm"));
  std::string offered;
  // Runs for the cancelled dialog too: the name is changed in the dialog's string, but the editor
  // takes it over only after OK.
  dialog.saveAs = [&](std::string& name) {
    offered = name;
    name = path("b.asm");
  };
  EXPECT_FALSE(editor->saveAs());  // cancelled
  EXPECT_EQ(offered, path("a.asm"));
  EXPECT_EQ(editor->fileName(), path("a.asm"));
  dialog.answers = {CmdOk};
  EXPECT_TRUE(editor->saveAs());
  EXPECT_EQ(editor->fileName(), path("b.asm"));
  EXPECT_EQ(read("b.asm"), "text");
}

struct CloseCase {
  const char* name;
  // Opens the editor without a name, which changes both the question asked and what Yes leads to.
  bool untitled;
  Command answer;
  // What valid returns, that is, whether the close may go on.
  bool agrees;
  // The dialogs expected, in the order they are opened.
  std::vector<int> kinds;
};

class CloseCheck : public FileEditorTest, public testing::WithParamInterface<CloseCase> {};

TEST_P(CloseCheck, ModifiedTextAsksFirst) {
  const CloseCase& c = GetParam();
  write("p.asm", "");
  FileEditor* editor = open(c.untitled ? "" : path("p.asm"));
  key('z');
  dialog.answers = {c.answer};
  dialog.saveAs = [&](std::string& name) { name = path("p.asm"); };
  // The answer decides the result: No lets the close go on without saving, Cancel stops it, and
  // Yes depends on the save succeeding.
  EXPECT_EQ(editor->valid(CmdClose), c.agrees);
  EXPECT_EQ(dialog.kinds(), c.kinds);
  // Only here does a save go through; the untitled Yes ends in a cancelled save as.
  if (c.answer == CmdYes && !c.untitled) {
    EXPECT_EQ(read("p.asm"), "z");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CloseCheck,
    testing::Values(CloseCase{"yes_saves", false, CmdYes, true, {SaveModified}},
                    CloseCase{"no_discards", false, CmdNo, true, {SaveModified}},
                    CloseCase{"cancel_refuses", false, CmdCancel, false, {SaveModified}},
                    // Yes leads to save as, whose answer (none left: Cancel) refuses.
                    CloseCase{"untitled_yes", true, CmdYes, false, {SaveUntitled, SaveAs}},
                    CloseCase{"untitled_no", true, CmdNo, true, {SaveUntitled}}),
    [](const testing::TestParamInfo<CloseCase>& info) { return info.param.name; });

TEST_F(FileEditorTest, UnmodifiedTextAndTheClipboardCloseWithoutAsking) {
  FileEditor* editor = open("");
  EXPECT_TRUE(editor->valid(CmdQuit));
  Editor::setClipboard(editor);
  key('a');
  // The text is modified by now, yet as the clipboard it may be dropped without a question.
  EXPECT_TRUE(editor->valid(CmdQuit));
  EXPECT_TRUE(dialog.calls.empty());
}

TEST_F(FileEditorTest, ClipboardSaveAsWritesButKeepsNoName) {
  FileEditor* editor = open("");
  Editor::setClipboard(editor);
  key('c');
  dialog.saveAs = [&](std::string& name) { name = path("clip.asm"); };
  dialog.answers = {CmdOk};
  EXPECT_TRUE(editor->saveAs());
  EXPECT_EQ(read("clip.asm"), "c");
  // Were the name kept, a later save would go to that file without asking.
  EXPECT_EQ(editor->fileName(), "");
}

TEST_F(FileEditorTest, SaveCommandsAreEnabledOnlyWhileAFileEditorIsActive) {
  FileEditor* editor = open("");
  editor->setState(State::Active, true);
  EXPECT_TRUE(View::commandEnabled(CmdSave));
  EXPECT_TRUE(View::commandEnabled(CmdSaveAs));
  editor->setState(State::Active, false);
  EXPECT_FALSE(View::commandEnabled(CmdSave));
  EXPECT_FALSE(View::commandEnabled(CmdSaveAs));
  // A plain editor enables searching but has no file behind it, so the save commands stay off.
  Editor* plain =
      host.insert(std::make_unique<Editor>(Rect(0, 10, 30, 12), nullptr, nullptr, nullptr));
  plain->setState(State::Active, true);
  EXPECT_FALSE(View::commandEnabled(CmdSave));
  EXPECT_TRUE(View::commandEnabled(CmdFind));
}

// --- The window

std::string Line(std::size_t cells) {
  return std::string(cells, '\xcd');
}

class EditWindowTest : public FileEditorTest {
 protected:
  EditWindow* window(const std::string& fileName) {
    return host.insert(std::make_unique<EditWindow>(Rect(0, 0, 40, 12), fileName));
  }
};

TEST_F(EditWindowTest, ScrollBarsAndIndicatorSitInTheFrameAndTheIndicatorReadsOneOne) {
  EditWindow* w = window("");
  // The window is 40 by 12, which leaves 38 by 10 cells inside the frame. The bottom row 11 holds
  // the indicator in columns 1 to 15 and the horizontal bar in 18 to 37; column 39 holds the
  // vertical bar.
  EXPECT_EQ(w->hScrollBar()->bounds(), Rect(18, 11, 38, 12));
  EXPECT_EQ(w->vScrollBar()->bounds(), Rect(39, 1, 40, 11));
  EXPECT_EQ(w->indicator()->bounds(), Rect(1, 11, 16, 12));
  EXPECT_EQ(w->editor()->bounds(), Rect(1, 1, 39, 11));
  EXPECT_EQ(host.row(11, 1, 15), Line(5) + " 1:1 " + Line(5));
  // The colon keeps this column however long the numbers are; the line cells before it make room.
  EXPECT_EQ(host.screen()->at(8, 11).ch, ':');
  EXPECT_EQ(w->titleText(), "Untitled");
}

TEST_F(EditWindowTest, IndicatorFollowsTheCursorAndMarksAModifiedText) {
  EditWindow* w = window("");
  for (int i = 0; i < 12; ++i) key(Key::Enter);
  key('a');
  EXPECT_EQ(w->indicator()->location(), (Point{1, 12}));
  // The location counts from 0 and the display from 1, so (1, 12) reads 13:2. The mark for
  // modified text replaces the first line cell.
  EXPECT_EQ(host.row(11, 1, 15), "\x0f" + Line(3) + " 13:2 " + Line(5));
  // Thirteen lines in ten rows leave three to scroll, and the cursor on the last line needs all of
  // them.
  EXPECT_EQ(w->vScrollBar()->value(), 3);
  EXPECT_EQ(w->vScrollBar()->maxValue(), 3);
}

TEST_F(EditWindowTest, IndicatorDrawsASingleLineWhileTheWindowMoves) {
  EditWindow* w = window("");
  // Set on the window, the state reaches the indicator inside it, which redraws at once in both
  // directions.
  w->setState(State::Dragging, true);
  EXPECT_EQ(host.row(11, 1, 15), std::string(5, '\xc4') + " 1:1 " + std::string(5, '\xc4'));
  w->setState(State::Dragging, false);
  EXPECT_EQ(host.row(11, 1, 15), Line(5) + " 1:1 " + Line(5));
}

TEST_F(EditWindowTest, ScrollBarsAndIndicatorAreShownOnlyWhileTheWindowIsActive) {
  EditWindow* first = window("");
  EditWindow* second = window("");
  // Inserting the second window made it the active one, so the first has already hidden its parts.
  EXPECT_FALSE(first->indicator()->visible());
  EXPECT_FALSE(first->vScrollBar()->visible());
  EXPECT_TRUE(second->indicator()->visible());
  host.setCurrent(first);
  EXPECT_TRUE(first->indicator()->visible());
  EXPECT_TRUE(first->hScrollBar()->visible());
  EXPECT_FALSE(second->indicator()->visible());
}

TEST_F(EditWindowTest, ScrollBarMovesTheView) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += std::string("line") + std::to_string(i) + "\r\n";
  write("t.asm", text);
  EditWindow* w = window(path("t.asm"));
  w->vScrollBar()->setValue(10);
  EXPECT_EQ(w->editor()->delta().y, 10);
  // Row 1 is the first row inside the frame. The cursor stays at offset 0, out of view.
  EXPECT_EQ(host.row(1, 1, 6), "line10");
  EXPECT_EQ(w->editor()->model().cursor(), 0u);
}

TEST_F(EditWindowTest, CursorMoveThatScrollsBothWaysKeepsBothScrollBarsInStep) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "x\r\n";
  text += std::string(100, 'y');
  write("t.asm", text);
  EditWindow* w = window(path("t.asm"));
  key(Ctrl(Key::End));
  // Down, 41 lines less 10 rows give 31. Across, column 100 needs 100 - 37 = 63, and a quarter of
  // 38 adds 9, giving 72.
  EXPECT_EQ(w->editor()->delta(), (Point{72, 31}));
  EXPECT_EQ(w->hScrollBar()->value(), 72);
  EXPECT_EQ(w->vScrollBar()->value(), 31);
  // From column 72 on, 28 of the 100 characters remain, and blanks fill the other 10 cells.
  EXPECT_EQ(host.row(10, 1, 38), std::string(28, 'y') + std::string(10, ' '));
}

TEST_F(EditWindowTest, TitleIsTheFileNameAndFollowsSaveAs) {
  write("a.asm", "");
  EditWindow* w = window(path("a.asm"));
  EXPECT_EQ(w->titleText(), path("a.asm"));
  dialog.saveAs = [&](std::string& name) { name = path("b.asm"); };
  dialog.answers = {CmdOk};
  Event saveAs = Event::command(CmdSaveAs);
  host.handleEvent(saveAs);
  // The title is taken from the editor's current name, so saving under a new one changes it
  // without reopening the window.
  EXPECT_EQ(w->titleText(), path("b.asm"));
}

TEST_F(EditWindowTest, ClipboardWindowIsTitledAndOnlyHiddenOnClose) {
  EditWindow* w = window("");
  Editor::setClipboard(w->editor());
  EXPECT_EQ(w->titleText(), "Clipboard");
  w->close();
  // The clipboard's editor has to outlive its window's closing, since other editors go on using
  // it.
  EXPECT_TRUE(host.contains(w));
  EXPECT_FALSE(w->visible());
}

TEST_F(EditWindowTest, ClosingAModifiedWindowAsksAndCancelKeepsIt) {
  EditWindow* w = window("");
  key('a');
  // The script has no answer yet, so the question is answered with Cancel and the window stays.
  w->close();
  EXPECT_TRUE(host.contains(w));
  EXPECT_EQ(dialog.kinds(), (std::vector<int>{SaveUntitled}));
  dialog.answers = {CmdNo};
  w->close();
  // The check for removal comes after the host has collected closed windows. From here on the
  // pointer may only be compared, not followed.
  host.collectGarbage();
  EXPECT_FALSE(host.contains(w));
}

TEST_F(EditWindowTest, CannotBeMadeNarrowerThan23Columns) {
  EditWindow* w = window("");
  Point min, max;
  w->sizeLimits(min, max);
  EXPECT_EQ(min.x, 23);
  // The limit also holds for a size set directly: a width of 10 is raised to 23.
  w->locate({0, 0, 10, 12});
  EXPECT_EQ(w->width(), 23);
}

}  // namespace
}  // namespace varnel::test
