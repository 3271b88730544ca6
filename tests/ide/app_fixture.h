// The environment on the headless harness, started in a fresh current directory.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ide/editor_window.h"
#include "ide/ide_application.h"
#include "tests/support/file_contents.h"
#include "tests/support/scratch_directory.h"
#include "ui/core/desktop.h"
#include "ui/editor/editor.h"
#include "ui/testing/harness.h"

namespace varnel::test {

class IdeAppTest : public ::testing::Test {
 protected:
  void TearDown() override { finish(); }

  IdeApplication& start(const std::vector<std::string>& files = {}, int width = 80,
                        int height = 25) {
    h_ = std::make_unique<Harness>(width, height);
    app_ = &h_->launch<IdeApplication>(files);
    h_->settle();
    return *app_;
  }
  Harness& h() { return *h_; }
  // Ends the run: the application and its harness are gone.
  void finish() { h_.reset(); }
  IdeApplication& app() { return *app_; }

  void write(const std::string& name, const std::string& text) const {
    WriteFile(dir / name, text);
  }
  // A name relative to the directory, or a full one.
  std::string read(const std::string& name) const { return ReadFile(dir / name); }
  std::string path(const std::string& name) const { return (dir / name).string(); }

  // The desktop's visible editor windows, front to back.
  std::vector<EditorWindow*> windows() const {
    std::vector<EditorWindow*> shown;
    for (View* v : app_->desktop()->children())
      if (auto* w = dynamic_cast<EditorWindow*>(v); w && w->visible()) shown.push_back(w);
    return shown;
  }
  EditorWindow* current() const { return dynamic_cast<EditorWindow*>(app_->desktop()->current()); }

  ScratchDirectory scratch;
  const std::filesystem::path dir{scratch.path()};
  CurrentDirectory here{dir};

 private:
  std::unique_ptr<Harness> h_;
  IdeApplication* app_ = nullptr;
};

}  // namespace varnel::test
