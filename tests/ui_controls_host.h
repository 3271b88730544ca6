// A bare root group for control tests: draws on its own screen, takes events from a script.
// Without a palette every colour index reaches the screen unchanged, so a cell's attribute
// names the palette entry the control chose.
#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ui/group.h"
#include "ui/screen.h"

namespace varnel {

class ControlHost : public Group {
 public:
  ControlHost(int width, int height) : Group({0, 0, width, height}), screen_(width, height) {
    setState(State::Active | State::Focused, true);
  }

  Screen* screen() const override { return &screen_; }
  void getEvent(Event& event) override {
    if (queue_.empty()) throw std::runtime_error("script ran out of events");
    if (onEvent) onEvent(queue_.front());
    event = queue_.front();
    queue_.pop_front();
  }
  void putEvent(const Event& event) override { queue_.push_back(event); }

  // Feeds the events and handles them until none is left; commands that no view took are
  // collected in `unhandled`.
  void feed(std::initializer_list<Event> events) {
    queue_.insert(queue_.end(), events);
    while (!queue_.empty()) {
      Event event;
      getEvent(event);
      handleEvent(event);
      if (event.what == Ev::Command) unhandled.push_back(event.message.command);
    }
  }
  void key(KeyCode code) { feed({Event::keyDown(code)}); }
  void type(std::string_view text) {
    for (char c : text) key(static_cast<std::uint8_t>(c));
  }
  // A click (press and release) at a screen position.
  void click(int x, int y, bool doubleClick = false) {
    feed({Event::mouseEvent(Ev::MouseDown, {x, y}, MouseButton::Left, doubleClick),
          Event::mouseEvent(Ev::MouseUp, {x, y})});
  }

  std::string row(int y, int x = 0, int width = -1) const {
    std::string out;
    const int end = width < 0 ? screen_.width() : x + width;
    for (int i = x; i < end; ++i) out += static_cast<char>(screen_.at(i, y).ch);
    return out;
  }
  std::uint8_t attr(int x, int y) const { return screen_.at(x, y).attribute; }

  std::vector<Command> unhandled;
  // Called with each event just before a view takes it (to look at the screen meanwhile).
  std::function<void(const Event&)> onEvent;

 protected:
  void drawBackground(DrawContext& dc) override { dc.fill(extent(), ' ', 0); }

 private:
  mutable Screen screen_;
  std::deque<Event> queue_;
};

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

}  // namespace varnel
