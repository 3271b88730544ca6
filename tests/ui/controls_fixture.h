// Controls in a dialog on the harness's desktop. Positions are the dialog's own coordinates.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/ui_app_fixture.h"
#include "tests/ui/dialog_screen_fixture.h"
#include "ui/controls/dialog.h"

namespace varnel::test {

// Records the broadcasts that reach it.
class BroadcastSpy : public View {
 public:
  BroadcastSpy() : View({0, 0, 0, 0}) { eventMask = Ev::Broadcast; }
  void handleEvent(Event& event) override {
    if (event.what == Ev::Broadcast) seen.push_back({event.message.command, event.message.source});
  }
  int count(Command command) const {
    int n = 0;
    for (const auto& b : seen) n += b.first == command;
    return n;
  }
  std::vector<std::pair<Command, View*>> seen;
};

class ControlsTest : public DialogScreenTest {
 protected:
  // Puts a control into the dialog and shows the result.
  template <class T>
  T* add(std::unique_ptr<T> view) {
    T* raw = dialog->insert(std::move(view));
    h.settle();
    return raw;
  }
  void click(int x, int y) {
    const Point p = screenAt(x, y);
    h.click(p.x, p.y);
  }
  void doubleClick(int x, int y) {
    const Point p = screenAt(x, y);
    h.doubleClick(p.x, p.y);
  }
  void mouse(std::uint16_t what, int x, int y) { h.send(Event::mouseEvent(what, screenAt(x, y))); }
  // Makes a control current as the test thread's change and shows it.
  void focus(View* view) {
    view->select();
    h.settle();
  }

  Harness h{80, 25};
  TestApp& app = h.launch<TestApp>();
  Dialog* dialog = h.show(std::make_unique<Dialog>(Rect(0, 0, 60, 20), "Controls"));

 private:
  const Harness& screen() const override { return h; }
  const View& shownDialog() const override { return *dialog; }
};

}  // namespace varnel::test
