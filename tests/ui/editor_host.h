// A root group on an in-memory screen with a scripted event queue, for editor tests.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "ui/core/group.h"
#include "ui/core/screen.h"

namespace varnel::test {

class EditorHost : public Group {
 public:
  EditorHost(int width, int height) : Group({0, 0, width, height}), screen_(width, height) {
    setState(State::Selected | State::Focused | State::Active, true);
  }

  Screen* screen() const override { return &screen_; }
  Palette palette() const override { return ApplicationPalette(); }
  void getEvent(Event& event) override {
    if (queue.empty()) {
      event.clear();
      return;
    }
    event = queue.front();
    queue.pop_front();
  }
  void putEvent(const Event& event) override { queue.push_front(event); }

  // The characters of a screen row from x, `count` cells.
  std::string row(int y, int x = 0, int count = -1) const {
    std::string out;
    const int end = count < 0 ? screen_.width() : x + count;
    for (int i = x; i < end; ++i) out += static_cast<char>(screen_.at(i, y).ch);
    return out;
  }
  std::uint8_t attribute(int x, int y) const { return screen_.at(x, y).attribute; }

  std::deque<Event> queue;

 private:
  mutable Screen screen_;
};

}  // namespace varnel::test
