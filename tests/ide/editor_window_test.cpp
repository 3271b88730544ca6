// The environment's editor windows: titles, indicator, parts shown while active, the clipboard
// window, loading with its German error boxes, and the commands an active editor enables.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/ide/editor_fixture.h"
#include "ui/controls/scroll_bar.h"
#include "ui/core/frame.h"
#include "ui/editor/editor_indicator.h"
#include "ui/editor/text_buffer.h"

namespace varnel::test {
namespace {

// Opens editor windows on the test desktop and compares what the objects report with the cells
// that are drawn: titles, frame parts, indicator and scroll bars. The file tests write a file
// first, open it and then check either the loaded text or the error box. Command states are shared
// by the whole application, so those tests change the selection, the clipboard or the active
// window and then ask for the state again. Raw cells and window titles are compared in code page
// 437, searched texts and file names in UTF-8.
const std::string Double(1, '\xCD');
// Each repeat is one byte and thus one cell, so Line(5) + " 1:1 " + Line(5) fills exactly the 15
// cells that indicatorCells reads.
std::string Line(int n, const std::string& ch = Double) {
  std::string out;
  for (int i = 0; i < n; ++i) out += ch;
  return out;
}

class EditorWindowTest : public EditorAppTest {
 protected:
  // The window's bottom frame row on the screen (the desktop covers rows 1 to 23).
  std::string indicatorCells() const { return h.bytes(1, 23, 15); }
};

TEST_F(EditorWindowTest, TitlesFollowTheRule) {
  write("prog.asm", "");
  EditorWindow* untitled = open("");
  EXPECT_EQ(untitled->titleText(), "Unbekannt");
  EXPECT_TRUE(h.contains(" Unbekannt "));
  // The directory sub is not created, so the ".." has to be resolved without it existing on disk.
  EditorWindow* named = open(path("sub/../prog.asm"));
  EXPECT_EQ(named->titleText(), path("prog.asm"));
  EXPECT_TRUE(h.contains(" " + path("prog.asm") + " "));
  EXPECT_EQ(app.clipboard->titleText(), "Ablage");
}

TEST_F(EditorWindowTest, FileNameInUtf8IsShownInCodePage437) {
  write("m\xC3\xBCll.asm", "");
  EditorWindow* w = open(path("m\xC3\xBCll.asm"));
  EXPECT_EQ(editorOf(w).fileName(), path("m\xC3\xBCll.asm"));
  // The title holds the umlaut as the single byte 0x81 of code page 437, while the file name above
  // keeps the two UTF-8 bytes that the file system needs.
  EXPECT_EQ(w->titleText(), path("m\x81ll.asm"));
}

TEST_F(EditorWindowTest, HasNoNumberTilesAndKeepsTwentyThreeColumns) {
  EditorWindow* w = open("");
  EXPECT_EQ(w->number(), Window::NoNumber);
  EXPECT_TRUE(w->options & Option::Tileable);
  Point min, max;
  w->sizeLimits(min, max);
  EXPECT_EQ(min.x, 23);
  // Asks for 5 columns; the lower limit has to win. At 23 columns the horizontal scroll bar, which
  // runs from 18 to width - 2, still has three cells.
  h.call([&] { w->locate({0, 0, 5, 10}); });
  EXPECT_EQ(w->width(), 23);
}

TEST_F(EditorWindowTest, PartsSitInTheFrame) {
  EditorWindow* w = open("");
  const int width = w->width(), height = w->height();
  // Bounds count from the window's own corner, and right and bottom edges are exclusive. The
  // indicator fills cells 1 to 15 of the bottom row, and two cells of frame separate it from the
  // scroll bar at 18.
  EXPECT_EQ(w->hScrollBar()->bounds(), Rect(18, height - 1, width - 2, height));
  EXPECT_EQ(w->vScrollBar()->bounds(), Rect(width - 1, 1, width, height - 1));
  EXPECT_EQ(w->indicator()->bounds(), Rect(1, height - 1, 16, height));
  EXPECT_EQ(w->editor()->bounds(), Rect(1, 1, width - 1, height - 1));
}

TEST_F(EditorWindowTest, IndicatorPutsTheColonOnItsEighthCellAndMarksChanges) {
  open("");
  // Five line cells, a blank and the 1 come before the colon, which puts it on cell eight.
  EXPECT_EQ(indicatorCells(), Line(5) + " 1:1 " + Line(5));
  h.type("abcdefghij");
  h.key(Key::Enter);
  // The mark for a changed text takes the place of the first line cell, so nothing after it moves.
  EXPECT_EQ(indicatorCells(), "\x0F" + Line(4) + " 2:1 " + Line(5));
  for (int i = 0; i < 12; ++i) h.key(Key::Enter);
  h.type("0123456789");
  EXPECT_EQ(indicatorCells(), "\x0F" + Line(3) + " 14:11 " + Line(4));
}

TEST_F(EditorWindowTest, IndicatorDrawsTheSingleLineWhileTheWindowMoves) {
  open("");
  h.command(CmdResize);
  EXPECT_EQ(indicatorCells(), Line(5, "\xC4") + " 1:1 " + Line(5, "\xC4"));
  h.key(Key::Enter);
  EXPECT_EQ(indicatorCells(), Line(5) + " 1:1 " + Line(5));
}

TEST_F(EditorWindowTest, ScrollBarsAndIndicatorOnlyInTheActiveWindow) {
  EditorWindow* first = open("");
  EditorWindow* second = open("");
  h.command(CmdTile);
  // Windows lying on top of each other would hide the first one's frame, and the cells read below
  // would belong to the second.
  ASSERT_NE(first->bounds(), second->bounds());
  EXPECT_TRUE(second->indicator()->visible());
  EXPECT_TRUE(second->vScrollBar()->visible());
  EXPECT_FALSE(first->indicator()->visible());
  EXPECT_FALSE(first->hScrollBar()->visible());
  const Point corner = first->makeGlobal({1, first->height() - 1});
  EXPECT_EQ(h.bytes(corner.x, corner.y, 15), Line(15, "\xC4"));  // the inactive frame
  h.command(CmdNext);
  EXPECT_TRUE(first->indicator()->visible());
  EXPECT_FALSE(second->indicator()->visible());
}

TEST_F(EditorWindowTest, ClipboardWindowIsHiddenAndClosingOnlyHidesIt) {
  EditorWindow* clip = app.clipboard;
  ASSERT_NE(clip, nullptr);
  EXPECT_FALSE(clip->visible());
  EXPECT_EQ(Editor::clipboard(), clip->editor());
  h.call([&] {
    clip->show();
    clip->select();
  });
  EXPECT_TRUE(h.contains(" Ablage "));
  h.type("kept");
  EXPECT_FALSE(clip->editor()->model().canUndo()) << "no undo in the clipboard";
  h.command(CmdClose);
  EXPECT_FALSE(clip->visible());
  // Closing must not destroy this window: the editor's clipboard points at its editor, and its
  // text has to survive.
  EXPECT_TRUE(h.desktop().contains(clip));
  EXPECT_EQ(clip->editor()->text(), "kept");
}

TEST_F(EditorWindowTest, CutCopyAndPasteFollowTheSelectionAndTheClipboard) {
  open("");
  h.type("word");
  EXPECT_FALSE(View::commandEnabled(CmdCut));
  EXPECT_FALSE(View::commandEnabled(CmdPaste));
  // Selects the typed word back to the start of the line, which is what enables cutting, copying
  // and clearing.
  h.key(Shift(Key::Home));
  EXPECT_TRUE(View::commandEnabled(CmdCut));
  EXPECT_TRUE(View::commandEnabled(CmdCopy));
  EXPECT_TRUE(View::commandEnabled(CmdClear));
  h.key(Ctrl(Key::Insert));
  EXPECT_TRUE(View::commandEnabled(CmdPaste));
  EXPECT_TRUE(View::commandEnabled(CmdUndo));
  // In the clipboard's own window none of them, however its text is selected.
  h.call([&] {
    app.clipboard->show();
    app.clipboard->select();
  });
  // Makes sure that the copied text is selected in the clipboard; otherwise cut and copy would be
  // disabled just for want of a selection, and the checks below would show nothing.
  ASSERT_TRUE(app.clipboard->editor()->model().hasSelection());
  EXPECT_FALSE(View::commandEnabled(CmdCut));
  EXPECT_FALSE(View::commandEnabled(CmdCopy));
  EXPECT_FALSE(View::commandEnabled(CmdPaste));
  EXPECT_TRUE(View::commandEnabled(CmdClear));
}

TEST_F(EditorWindowTest, EditAndSearchCommandsAreDisabledWithoutAnActiveEditor) {
  // Starts with the commands off, so that finding some of them enabled after open shows that the
  // active editor switched them on.
  h.call([] { DisableEditorCommands(); });
  for (Command c : EditorCommands) EXPECT_FALSE(View::commandEnabled(c)) << c;
  EditorWindow* w = open("");
  for (Command c : {CmdFind, CmdReplace, CmdSearchAgain, CmdSave, CmdSaveAs})
    EXPECT_TRUE(View::commandEnabled(c)) << c;
  h.call([&] { w->close(); });
  for (Command c : EditorCommands) EXPECT_FALSE(View::commandEnabled(c)) << c;
}

TEST_F(EditorWindowTest, FileOverTheLimitGivesTheMemoryBoxAndNoWindow) {
  write("big.asm", std::string(TextBuffer::MaxSize + 1, 'x'));
  EditorWindow* w = open(path("big.asm"));
  EXPECT_TRUE(h.contains("Nicht gen\xC3\xBCgend Speicher f\xC3\xBCr diese"));
  EXPECT_TRUE(h.contains("Operation."));
  EXPECT_TRUE(h.contains("Error"));
  h.key(Key::Enter);
  EXPECT_EQ(w, nullptr);
  EXPECT_FALSE(h.contains("big.asm"));
}

TEST_F(EditorWindowTest, FileAtTheLimitLoadsWhole) {
  std::string text(TextBuffer::MaxSize, 'y');
  // A zero byte and 0xFF inside the text would cut it short if either were taken for an end mark.
  text[100] = '\0';
  text[200] = '\xFF';
  write("full.asm", text);
  EditorWindow* w = open(path("full.asm"));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(editorOf(w).text(), text);
  EXPECT_FALSE(editorOf(w).modified());
}

TEST_F(EditorWindowTest, BinaryFileIsShownEditedAndSavedByteForByte) {
  std::string content;
  // As 31 is odd, every run of 256 bytes holds each byte value exactly once, including zero, line
  // ends and control characters.
  for (int i = 0; content.size() < 60000; ++i) content += static_cast<char>(i * 31 % 256);
  write("binary.asm", content);
  EditorWindow* w = open(path("binary.asm"));
  ASSERT_NE(w, nullptr);
  // The desktop starts at screen row 1 and the frame takes one row and one column, so the text
  // begins at (1, 2) with the bytes 0 and 31.
  EXPECT_EQ(h.ch(1, 2), 0x00);
  EXPECT_EQ(h.ch(2, 2), 31);
  h.key(Ctrl(Key::End));
  h.type("!");
  h.command(CmdSave);
  EXPECT_EQ(read("binary.asm"), content + "!");
  EXPECT_EQ(read("binary.bak"), content);
  EXPECT_FALSE(editorOf(w).modified());
}

TEST_F(EditorWindowTest, LongNamesAreNeverCut) {
  std::string deep = dir.path();
  for (int i = 0; i < 4; ++i) {
    // Four directories of 41 characters each, slash included, make 164, so the name passes 160
    // wherever the temporary directory lies. They are made one at a time because create_directory
    // adds only the last level.
    deep += "/" + std::string(40, static_cast<char>('a' + i));
    std::filesystem::create_directory(deep);
  }
  const std::string name = deep + "/prog.asm";
  ASSERT_GT(name.size(), 160u);
  std::ofstream(name, std::ios::binary) << "old";
  EditorWindow* w = open(name);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(editorOf(w).fileName(), name);
  EXPECT_EQ(w->titleText(), name);
  h.type("x");
  h.command(CmdSave);
  std::ifstream saved(name, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), "xold");
  EXPECT_TRUE(std::filesystem::exists(deep + "/prog.bak"));
}

TEST_F(EditorWindowTest, UnreadableFileGivesTheReadErrorWithItsFullName) {
  // A directory with the name of a source file exists but cannot be read as a file, so the load
  // fails without any change of permissions.
  std::filesystem::create_directory(path("folder.asm"));
  EditorWindow* w = open(dir.path() + "/./folder.asm");
  EXPECT_TRUE(h.contains("Lesefehler bei Datei"));
  EXPECT_TRUE(h.screenText().find(path("folder.asm") + ".") != std::string::npos) << h.screenText();
  h.key(Key::Enter);
  EXPECT_EQ(w, nullptr);
}

}  // namespace
}  // namespace varnel::test
