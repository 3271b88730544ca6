// A back end without a terminal: a virtual screen of a given size and a script of input.
// The event loop runs on its own thread; the test thread feeds input and, once the loop has
// handled it and waits again, reads the screen. Between steps only one thread runs.
#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "ui/core/backend.h"

namespace varnel {

class HeadlessBackend : public Backend {
 public:
  // Thrown inside the event loop when the harness stops it.
  struct Stopped {};

  HeadlessBackend(int width, int height);

  // --- Backend (loop thread)
  Point size() const override;
  void present(Screen& screen) override;
  std::optional<Event> waitEvent(int timeoutMs) override;
  // Anything queued, calls included.
  bool inputWaiting() override;
  std::optional<int> pollKey() override;
  void copyToSystemClipboard(std::string_view cp437Text) override;
  void suspend() override;
  void resume() override;

  // --- Test thread
  // What the terminal shows: the cells presented so far.
  const Screen& shown() const { return shown_; }
  long cellsPresented() const { return cellsPresented_; }
  int suspensions() const { return suspensions_; }
  // The text last offered to the system clipboard.
  const std::string& systemClipboard() const { return systemClipboard_; }
  void setSize(int width, int height);

  // Queues input for the loop: an event, or a function the loop thread runs (it may run a
  // modal loop of its own).
  void push(const Event& event);
  // Several events at once: the loop sees all of them queued (a handler of the first can poll
  // the keys that follow it).
  void push(const std::vector<Event>& events);
  void pushCall(std::function<void()> call);
  // Runs `body` (typically an event loop) on a new thread and returns once it waits for
  // input or has ended. Exceptions from the body are rethrown by the next wait.
  void startLoop(std::function<void()> body);
  // Waits until the loop has taken all queued input and waits for more, or has ended.
  void waitUntilIdle();
  bool loopEnded() const;
  // Ends a running loop (waitEvent throws Stopped) and joins its thread.
  void stopLoop();
  ~HeadlessBackend() override;

 private:
  using Input = std::variant<Event, std::function<void()>>;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Input> input_;
  std::deque<Event> polled_;   // keys pollKey reported, still to be delivered
  bool idleReported_ = false;  // waitEvent returned "nothing" once since the last input
  bool waiting_ = false;       // the loop is blocked for input
  bool stop_ = false;
  bool ended_ = true;
  std::exception_ptr failure_;
  std::thread thread_;

  Screen shown_;
  Point size_;
  long cellsPresented_ = 0;
  int suspensions_ = 0;
  std::string systemClipboard_;
};

}  // namespace varnel
