// Pasted text in editors and input lines, and the clipboard text offered to the terminal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "tests/support/file_contents.h"
#include "tests/support/paste_fixture.h"
#include "tests/support/scratch_directory.h"
#include "tests/ui/editor_dialog_script.h"
#include "tests/ui/editor_host.h"
#include "ui/controls/input_line.h"
#include "ui/editor/edit_window.h"
#include "ui/editor/editor.h"
#include "ui/editor/file_editor.h"
#include "ui/editor/text_buffer.h"
#include "ui/testing/harness.h"

namespace varnel::test {
namespace {

namespace fs = std::filesystem;

// Sends pasted text to a file editor, a plain editor and an input line, and checks what cut and
// copy hand to the terminal's clipboard. The fixture's paste() wraps the text in one event and
// gives it to the host, so a view has to be inserted, and current, to receive it. The clipboard
// test needs commands and a backend, so it runs ClipboardApp in a Harness instead of using the
// fixture.
class PasteTest : public testing::Test {
 protected:
  // The event must come back as Nothing even when the view refuses the text, as the paste beyond
  // the limit does.
  void paste(std::string text) {
    Event e = Event::pasted(std::move(text));
    host.handleEvent(e);
    EXPECT_EQ(e.what, Ev::Nothing);
  }

  // Destroyed after the host, so the directory outlasts the editors working on files in it.
  ScratchDirectory dir;
  EditorHost host{40, 10};
};

TEST_F(PasteTest, ALargePasteIsSavedByteForByteAndUndoneInOneStep) {
  const fs::path file = dir.at("paste.asm");
  auto* editor = host.insert(
      std::make_unique<FileEditor>(Rect(0, 0, 40, 10), nullptr, nullptr, nullptr, file.string()));
  editor->setState(State::Active, true);
  const PasteFixture text = LargePaste(2000);
  paste(text.cp437);
  EXPECT_EQ(editor->model().cursor(), text.cp437.size());
  ASSERT_TRUE(editor->save());
  // Compared inside EXPECT_TRUE so that a failure prints the two sizes and not the whole text.
  EXPECT_TRUE(ReadFile(file) == text.cp437) << ReadFile(file).size() << " of " << text.cp437.size();
  editor->undo();
  EXPECT_EQ(editor->text(), "");
}

TEST_F(PasteTest, APasteBeyondTheLimitInsertsNothingAndReportsMemory) {
  DialogScript dialogs;
  auto* editor =
      host.insert(std::make_unique<Editor>(Rect(0, 0, 40, 10), nullptr, nullptr, nullptr));
  editor->setText("0123456789");
  editor->selectAndCenter(2, 4);
  // Replacing the two selected characters: 65,512 fit exactly, one more does not.
  paste(std::string(TextBuffer::MaxSize - 8 + 1, 'x'));
  EXPECT_EQ(editor->text(), "0123456789");
  EXPECT_EQ(dialogs.kinds(), std::vector<int>{test::OutOfMemory});
  // This fits only if the refused paste left the two characters selected: 10 - 2 + 65,512 is
  // exactly MaxSize, whereas a plain insertion would pass it.
  paste(std::string(TextBuffer::MaxSize - 8, 'x'));
  EXPECT_EQ(editor->text().size(), TextBuffer::MaxSize);
  EXPECT_EQ(dialogs.calls.size(), 1u);
}

TEST_F(PasteTest, AnInputLineTakesOneLineUpToItsLimit) {
  auto* input = host.insert(std::make_unique<InputLine>(Rect(0, 0, 20, 1), 8));
  host.setCurrent(input);
  input->setText("ab");  // selected whole: the paste replaces it
  // Two limits apply: the text stops at the line break, and its 11 characters are then cut to 8.
  // The literal is split because the hex escape would otherwise swallow the letters b to f.
  paste(
      "\x8E"
      "bcdefghijk\r\nzweite");
  EXPECT_EQ(input->text(),
            "\x8E"
            "bcdefgh");
  input->setText("");
  paste("x\r\ny");
  EXPECT_EQ(input->text(), "x");
}

// An application with a clipboard window and an editor window.
struct ClipboardApp : Application {
  explicit ClipboardApp(Backend& backend) : Application(backend) {
    init();
    clip = insertWindow(std::make_unique<EditWindow>(Rect(0, 0, 40, 8), ""));
    Editor::setClipboard(clip->editor());
    // Inserted after the clipboard window, which makes this the window that receives the copy and
    // cut commands.
    edit = insertWindow(std::make_unique<EditWindow>(Rect(0, 8, 40, 18), ""));
  }
  // The body runs before the base class destroys the windows, so the static pointer never names a
  // dead editor.
  ~ClipboardApp() override { Editor::setClipboard(nullptr); }
  EditWindow* clip = nullptr;
  EditWindow* edit = nullptr;
};

TEST(SystemClipboard, CutAndCopyOfferTheSelectionToTheTerminal) {
  Harness h;
  auto& app = h.launch<ClipboardApp>();
  h.call([&] {
    app.edit->editor()->setText(
        "Gr\x81\xE1"
        "e\r\nzwei");
    // The first line is five characters plus CR LF, so 0 to 7 takes in the line break and 7 to 11
    // is "zwei".
    app.edit->editor()->selectAndCenter(0, 7);
  });
  h.command(CmdCopy);
  EXPECT_EQ(h.backend().systemClipboard(),
            "Gr\x81\xE1"
            "e\r\n");
  h.call([&] { app.edit->editor()->selectAndCenter(7, 11); });
  h.command(CmdCut);
  EXPECT_EQ(h.backend().systemClipboard(), "zwei");
  EXPECT_EQ(app.edit->editor()->text(),
            "Gr\x81\xE1"
            "e\r\n");
}

}  // namespace
}  // namespace varnel::test
