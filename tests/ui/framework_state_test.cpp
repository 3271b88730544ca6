// One call puts the framework's program-wide state back as a program starts.
#include <gtest/gtest.h>

#include "ui/controls/file_dialog.h"
#include "ui/controls/history_store.h"
#include "ui/core/framework_state.h"
#include "ui/core/view.h"
#include "ui/editor/editor.h"
#include "ui/editor/editor_dialog.h"
#include "ui/editor/editor_settings.h"

namespace varnel::test {
namespace {

// Every value is first moved off its start value, so the checks after the reset cannot pass just
// because nothing had been touched.
TEST(FrameworkState, OneCallResetsHistoriesSettingsDialogClipboardAndCommands) {
  History().add(4, "old");
  SharedEditorSettings().findText = "needle";
  SharedEditorSettings().flags = 0;
  SetEditorDialog([](const EditorDialogRequest&) { return CmdYes; });
  Editor clipboard({0, 0, 10, 5}, nullptr, nullptr, nullptr);
  // The framework is given the address of a local here; the null check below shows that the reset
  // lets go of it while the editor still lives.
  Editor::setClipboard(&clipboard);
  View::disableCommand(CmdSave);
  FileDialogTextTable().openButton = "~\x99~ffnen";

  ResetFrameworkState();

  EXPECT_EQ(History().count(4), 0u);
  EXPECT_EQ(SharedEditorSettings().findText, "");
  EXPECT_EQ(SharedEditorSettings().flags, EditorFlags::Default);
  // The handler set above answers CmdYes to every request, so CmdCancel shows that it is gone.
  EXPECT_EQ(EditorDialog(EditorAsk::SaveUntitled{}), CmdCancel);
  EXPECT_EQ(Editor::clipboard(), nullptr);
  EXPECT_TRUE(View::commandEnabled(CmdSave));
  EXPECT_EQ(FileDialogTextTable().openButton, "~O~pen");
}

}  // namespace
}  // namespace varnel::test
