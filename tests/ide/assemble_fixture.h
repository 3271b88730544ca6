// A small environment for the assemble command: editor windows on files in a fresh current
// directory, the hidden clipboard window rearmost, F9 and Ctrl-F9, and the message line's text.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ide/assemble_command.h"
#include "ide/german_editor_dialog.h"
#include "tests/support/file_contents.h"
#include "tests/support/scratch_directory.h"
#include "ui/core/application.h"
#include "ui/core/framework_state.h"
#include "ui/editor/edit_window.h"
#include "ui/editor/editor.h"
#include "ui/editor/file_editor.h"
#include "ui/testing/harness.h"

namespace varnel::test {

class AssembleApp : public Application {
 public:
  using Application::Application;

  // Opens the file in a new window in front (visible or hidden); null when it cannot be read.
  EditWindow* open(const std::string& name, bool visible = true) {
    auto window = std::make_unique<EditWindow>(Rect(0, 0, 70, 20), name);
    if (!visible) window->hide();
    return insertWindow(std::move(window));
  }
  EditWindow* openClipboard() {
    auto window = std::make_unique<EditWindow>(Rect(0, 0, 70, 20), "");
    window->hide();
    Editor::setClipboard(window->editor());
    return insertWindow(std::move(window));
  }
  void assemble(bool listing) {
    AssembleCurrentWindow(*this, listing,
                          {[this](const std::string& text) { message = text; },
                           [this](const std::string& name) {
                             ++opened;
                             return open(name);
                           }});
  }
  void handleEvent(Event& event) override {
    if (event.isKey(Key::F9) || event.isKey(Ctrl(Key::F9))) {
      const bool listing = event.isKey(Ctrl(Key::F9));
      event.clear();
      assemble(listing);
      return;
    }
    Application::handleEvent(event);
  }

  std::string message = "(none)";
  int opened = 0;
};

class AssembleTest : public ::testing::Test {
 protected:
  AssembleTest() {
    InstallGermanEditorDialog();
    app = &h.launch<AssembleApp>();
    h.call([&] { clipboard = app->openClipboard(); });
  }
  ~AssembleTest() override { ResetFrameworkState(); }

  std::string path(const std::string& name) const { return dir.at(name); }
  void write(const std::string& name, const std::string& text) { WriteFile(path(name), text); }
  std::string read(const std::string& name) const { return ReadFile(path(name)); }
  EditWindow* open(const std::string& name, bool visible = true) {
    EditWindow* w = nullptr;
    h.call([&] { w = app->open(path(name), visible); });
    return w;
  }
  EditWindow* current() const { return dynamic_cast<EditWindow*>(app->desktop()->current()); }
  int windowCount() const { return static_cast<int>(app->desktop()->children().size()); }
  static std::string selected(const EditWindow* w) { return w->editor()->model().selectedText(); }
  static std::size_t cursor(const EditWindow* w) { return w->editor()->model().cursor(); }
  void f9() { h.key(Key::F9); }
  // Closes the message boxes that name the text, as many as come (a few at most).
  void confirmBoxes(std::string_view text) {
    for (int i = 0; i < 4 && h.contains(text); ++i) h.key(Key::Enter);
  }
  void ctrlF9() { h.key(Ctrl(Key::F9)); }

  // Before the harness: the application runs in the directory and stops before it goes.
  ScratchDirectory dir;
  CurrentDirectory here{dir.path()};
  Harness h{80, 25};
  AssembleApp* app = nullptr;
  EditWindow* clipboard = nullptr;
};

}  // namespace varnel::test
