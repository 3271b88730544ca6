// Controls in a dialog on the harness's desktop. Positions are the dialog's own coordinates;
// colours are compared with the attribute a control's palette entry maps to.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/ui_app_fixture.h"
#include "ui/controls/dialog.h"

namespace varnel {

// Records the broadcasts that reach it.
class BroadcastSpy : public View {
 public:
  BroadcastSpy() : View({0, 0, 0, 0}) { eventMask = Ev::Broadcast; }
  void handleEvent(Event& event) override {
    if (event.what == Ev::Broadcast) seen.push_back({event.message.command, event.message.info});
  }
  int count(Command command) const {
    int n = 0;
    for (const auto& b : seen) n += b.first == command;
    return n;
  }
  std::vector<std::pair<Command, void*>> seen;
};

class ControlsTest : public ::testing::Test {
 protected:
  // Puts a control into the dialog and shows the result.
  template <class T>
  T* add(std::unique_ptr<T> view) {
    T* raw = dialog->insert(std::move(view));
    h.settle();
    return raw;
  }
  Point screenAt(int x, int y) const { return dialog->makeGlobal({x, y}); }
  std::string bytes(int x, int y, int length) const {
    const Point p = screenAt(x, y);
    return h.bytes(p.x, p.y, length);
  }
  std::uint8_t attribute(int x, int y) const {
    const Point p = screenAt(x, y);
    return h.attribute(p.x, p.y);
  }
  std::uint8_t color(std::uint8_t dialogColor) const { return dialog->mapColor(dialogColor); }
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
  testing::TestApp& app = h.launch<testing::TestApp>();
  Dialog* dialog = h.show(std::make_unique<Dialog>(Rect(0, 0, 60, 20), "Controls"));
};

}  // namespace varnel
