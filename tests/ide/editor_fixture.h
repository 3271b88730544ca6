// The environment's editor windows on a running test application: the German editor dialog
// installed, the hidden clipboard window at the back, files in a temporary directory.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ide/editor_window.h"
#include "ide/german_editor_dialog.h"
#include "tests/support/file_contents.h"
#include "tests/support/scratch_directory.h"
#include "ui/core/application.h"
#include "ui/core/framework_state.h"
#include "ui/editor/editor_dialog.h"
#include "ui/editor/editor_settings.h"
#include "ui/editor/file_editor.h"
#include "ui/testing/harness.h"

namespace varnel::test {

class EditorApp : public Application {
 public:
  explicit EditorApp(Backend& backend) : Application(backend) {
    init();
    InstallGermanEditorDialog();
    clipboard = insertWindow(EditorWindow::makeClipboard(desktop()->extent()));
  }
  ~EditorApp() override { SetEditorDialog({}); }

  // A window over the whole desktop, as the environment opens them; null when not inserted.
  EditorWindow* open(const std::string& fileName) {
    return insertWindow(std::make_unique<EditorWindow>(desktop()->extent(), fileName));
  }

  EditorWindow* clipboard = nullptr;
};

class EditorAppTest : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return dir.at(name); }
  void write(const std::string& name, const std::string& text) const {
    WriteFile(path(name), text);
  }
  std::string read(const std::string& name) const { return ReadFile(path(name)); }
  // Opens a window on the event loop's thread (a failed load shows its box meanwhile).
  EditorWindow* open(const std::string& fileName) {
    EditorWindow* window = nullptr;
    h.call([&] { window = app.open(fileName); });
    return window;
  }
  FileEditor& editorOf(EditorWindow* window) { return *window->editor(); }

  // Before the application starts: it installs its dialog and clipboard into a clean state.
  struct CleanState {
    CleanState() { ResetFrameworkState(); }
  } clean;
  ScratchDirectory dir;  // before the harness: it outlives the application
  Harness h{80, 25};
  EditorApp& app = h.launch<EditorApp>();
};

}  // namespace varnel::test
