// A file or directory dialog run modally on the harness's desktop, in a scratch directory that
// is the current one. Positions are the dialog's own coordinates.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/scratch_directory.h"
#include "tests/support/ui_app_fixture.h"
#include "tests/ui/dialog_screen_fixture.h"
#include "ui/controls/button.h"
#include "ui/core/framework_state.h"

namespace varnel::test {

template <class D>
class DialogRunTest : public DialogScreenTest {
 protected:
  DialogRunTest() { ResetFrameworkState(); }
  ~DialogRunTest() override { ResetFrameworkState(); }

  // Runs the dialog; returns once it waits for input.
  void run(std::unique_ptr<D> made) {
    dialog = std::move(made);
    h.call([this] { result = app.executeDialog(*dialog); });
  }
  bool open() const { return result == 0; }

  // The buttons in tab order.
  std::vector<Button*> buttons() const {
    std::vector<Button*> out;
    for (auto it = dialog->children().rbegin(); it != dialog->children().rend(); ++it)
      if (auto* b = dynamic_cast<Button*>(*it)) out.push_back(b);
    return out;
  }
  // A message box is shown in front of the dialog.
  bool boxShows(const std::string& text) const { return h.contains(text); }

  ScratchDirectory dir;  // first: the dialog starts in it
  CurrentDirectory here{dir.path()};
  std::unique_ptr<D> dialog;  // before the harness: a dialog still running outlives the loop
  Harness h{80, 25};
  TestApp& app = h.launch<TestApp>();
  Command result = 0;

 private:
  const Harness& screen() const override { return h; }
  const View& shownDialog() const override { return *dialog; }
};

}  // namespace varnel::test
