// Editor windows on a running application: keys and mouse through the event loop, commands
// enabled as windows come and go, the close check on quitting.
#include <gtest/gtest.h>

#include <memory>

#include "tests/ui/editor_dialog_script.h"
#include "ui/editor/edit_window.h"
#include "ui/editor/file_editor.h"
#include "ui/editor/standard_editor_dialog.h"
#include "ui/testing/harness.h"

namespace varnel::test {
namespace {

// Drives editor windows inside a running application and reads the results from the screen, the
// text models and the recorded dialog calls. In the fixture, open() shows an untitled window over
// the whole desktop, keys, drags and commands go in through the harness, and DialogScript stands
// in for the dialogs. The two tests at the end install StandardEditorDialog instead and work its
// message boxes by key. The clipboard editor and the dialog function outlive a single test, so
// whoever sets one has to reset it.
class EditorHarnessTest : public testing::Test {
 protected:
  // Runs before the fixture's members are destroyed, so the static clipboard pointer is dropped
  // while the editor it names still exists.
  void TearDown() override { Editor::setClipboard(nullptr); }
  EditWindow* open() {
    const Rect all = harness.desktop().extent();
    return harness.show(std::make_unique<EditWindow>(all, ""));
  }

  // Declared before the harness, hence built first and destroyed last: windows still have their
  // dialog script while they are torn down.
  DialogScript dialog;
  Harness harness{80, 25};
};

TEST_F(EditorHarnessTest, TypedTextAndIndicatorAppearOnTheScreen) {
  open();
  harness.type("start:");
  harness.key(Key::Enter);
  harness.key(Key::Tab);
  harness.type("ADD");
  EXPECT_EQ(harness.bytes(1, 2, 6), "start:");
  // The tab fills columns 0 to 7. Text column 0 is screen cell 1, so ADD takes cells 9 to 11 and
  // the cursor waits at 12, which the indicator, counting from one, shows as 2:12.
  EXPECT_EQ(harness.bytes(1, 3, 12), "        ADD ");
  EXPECT_EQ(harness.bytes(1, 23, 15),
            "\x0f" + std::string(4, '\xcd') + " 2:12 " + std::string(4, '\xcd'));
  EXPECT_EQ(harness.cursor().position, (Point{12, 3}));
  EXPECT_TRUE(harness.cursor().visible);
}

TEST_F(EditorHarnessTest, DragWithTheMouseSelectsThroughTheEventLoop) {
  EditWindow* w = open();
  harness.type("one two three");
  // Cells 5 to 10 are text columns 4 to 9. The end is exclusive, which gives "two t".
  harness.drag({5, 2}, {10, 2});
  EXPECT_EQ(w->editor()->model().selectedText(), "two t");
  EXPECT_NE(harness.attribute(5, 2), harness.attribute(4, 2));
}

TEST_F(EditorHarnessTest, ClipboardKeysMoveTextBetweenWindows) {
  EditWindow* clip = open();
  Editor::setClipboard(clip->editor());
  // The hidden window keeps serving as clipboard: the cut below stores into its editor and the
  // paste reads from it.
  clip->hide();
  EditWindow* w = open();
  harness.type("copy me");
  harness.key(Shift(Key::Home));
  harness.key(Shift(Key::Delete));
  harness.type("> ");
  harness.key(Shift(Key::Insert));
  EXPECT_EQ(w->editor()->text(), "> copy me");
  EXPECT_EQ(clip->editor()->text(), "copy me");
}

TEST_F(EditorHarnessTest, EditingCommandsAreDisabledOnceNoEditorIsActive) {
  EditWindow* w = open();
  harness.settle();
  EXPECT_TRUE(View::commandEnabled(CmdSave));
  EXPECT_TRUE(View::commandEnabled(CmdFind));
  // Nothing was typed, so the window closes without a question to answer.
  harness.command(CmdClose);
  EXPECT_FALSE(harness.desktop().contains(w));
  for (Command c : {CmdSave, CmdSaveAs, CmdFind, CmdReplace, CmdSearchAgain, CmdUndo})
    EXPECT_FALSE(View::commandEnabled(c)) << c;
}

TEST_F(EditorHarnessTest, WindowOnAFileThatCannotBeReadIsNotInserted) {
  // Starts out non-null, so that the null check below proves insertWindow returned it.
  EditWindow* inserted = open();
  harness.call([&] {
    inserted = harness.app().insertWindow(
        std::make_unique<EditWindow>(harness.desktop().extent(), "/nonexistent-dir/missing.asm"));
  });
  EXPECT_EQ(inserted, nullptr);
  ASSERT_EQ(dialog.calls.size(), 1u);
  EXPECT_EQ(dialog.calls[0].kind, ReadError);
  EXPECT_EQ(dialog.calls[0].fileName, "/nonexistent-dir/missing.asm");
}

TEST_F(EditorHarnessTest, QuittingAsksEachModifiedWindowAndCancelStays) {
  open();
  harness.type("unsaved");
  // No answer is scripted for this first quit, and the application must keep running; the second
  // quit gets CmdNo and ends it.
  harness.command(CmdQuit);
  EXPECT_FALSE(harness.ended());
  EXPECT_EQ(dialog.kinds(), (std::vector<int>{SaveUntitled}));
  dialog.answers = {CmdNo};
  harness.command(CmdQuit);
  EXPECT_TRUE(harness.ended());
}

}  // namespace
}  // namespace varnel::test

namespace varnel::test {
namespace {

TEST(StandardEditorDialog, AsksThroughMessageBoxesAndNoLetsTheProgramQuit) {
  SetEditorDialog(StandardEditorDialog);
  Harness harness(80, 25);
  harness.show(std::make_unique<EditWindow>(harness.desktop().extent(), ""));
  harness.type("text");
  // Returns with the message box still open, so the screen can be checked before Alt+N answers it.
  harness.command(CmdQuit);
  EXPECT_TRUE(harness.contains("Save untitled file?"));
  EXPECT_TRUE(harness.contains("Information"));
  harness.key(Alt('N'));
  EXPECT_TRUE(harness.ended());
  SetEditorDialog({});
}

TEST(StandardEditorDialog, ErrorsNameTheFile) {
  SetEditorDialog(StandardEditorDialog);
  Harness harness(80, 25);
  harness.app();
  // Building the editor is enough to raise the error; it is never inserted into a window.
  harness.call([] { FileEditor({0, 0, 10, 5}, nullptr, nullptr, nullptr, "/nonexistent/x.asm"); });
  EXPECT_TRUE(harness.contains("Cannot read file")) << harness.screenText();
  EXPECT_TRUE(harness.contains("/nonexistent/x.asm."));
  harness.key(Key::Enter);
  EXPECT_FALSE(harness.contains("Cannot read file"));
  SetEditorDialog({});
}

}  // namespace
}  // namespace varnel::test
