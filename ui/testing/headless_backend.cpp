/*
 * Hands scripted input from a test thread to an event loop on another thread, and lets the test
 * wait until the loop has run dry. One mutex and one condition variable cover the queues and
 * flags: pushes wake the loop, and the loop announces when it blocks or ends. The presented screen
 * is outside that lock, so it is to be read only while the loop is idle or over. A stop surfaces
 * as an exception from waitEvent or pollKey, which the loop's thread swallows.
 */
#include "ui/testing/headless_backend.h"

#include <algorithm>
#include <utility>

namespace varnel {

HeadlessBackend::HeadlessBackend(int width, int height)
    : shown_(width, height), size_{std::max(width, 1), std::max(height, 1)} {}

HeadlessBackend::~HeadlessBackend() {
  stopLoop();
}

Point HeadlessBackend::size() const {
  std::lock_guard lock(mutex_);
  return size_;
}

void HeadlessBackend::setSize(int width, int height) {
  std::lock_guard lock(mutex_);
  size_ = {std::max(width, 1), std::max(height, 1)};
}

void HeadlessBackend::present(Screen& screen) {
  if (shown_.size() != screen.size()) shown_.resize(screen.width(), screen.height());
  screen.forEachChange([&](int x, int y, Cell cell) {
    shown_.put(x, y, cell);
    ++cellsPresented_;
  });
  shown_.setCursor(screen.cursor());
  screen.markPresented();
}

// The timeout is ignored. With one key queued, the first call returns the key, the second returns
// empty, and the third blocks and reports the loop idle.
std::optional<Event> HeadlessBackend::waitEvent(int) {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (stop_) throw Stopped{};
    // Keys already reported by pollKey came before anything still in input_, so they go first.
    if (!polled_.empty()) {
      const Event event = polled_.front();
      polled_.pop_front();
      return event;
    }
    if (!input_.empty()) {
      Input in = std::move(input_.front());
      input_.pop_front();
      idleReported_ = false;
      if (const Event* event = std::get_if<Event>(&in)) return *event;
      auto call = std::get<std::function<void()>>(std::move(in));
      // The call may run a modal loop that re-enters waitEvent, which would deadlock on a mutex
      // still held.
      lock.unlock();
      call();
      lock.lock();
      continue;
    }
    if (!idleReported_) {
      idleReported_ = true;
      return std::nullopt;
    }
    waiting_ = true;
    changed_.notify_all();
    changed_.wait(lock, [&] { return stop_ || !input_.empty(); });
    waiting_ = false;
  }
}

bool HeadlessBackend::inputWaiting() {
  std::lock_guard lock(mutex_);
  return !polled_.empty() || !input_.empty();
}

std::optional<int> HeadlessBackend::pollKey() {
  std::lock_guard lock(mutex_);
  if (stop_) throw Stopped{};
  if (input_.empty()) return std::nullopt;
  const Event* event = std::get_if<Event>(&input_.front());
  if (!event || event->what != Ev::KeyDown) return std::nullopt;
  const KeyCode code = event->key.code;
  // Escape is consumed here; other keys stay for waitEvent to deliver.
  if (code != Key::Escape) polled_.push_back(*event);
  input_.pop_front();
  if (code == Key::Escape) return KeyEscape;
  return IsCharacter(code) ? static_cast<int>(code) : 0;
}

void HeadlessBackend::copyToSystemClipboard(std::string_view cp437Text) {
  systemClipboard_ = cp437Text;
}

void HeadlessBackend::suspend() {
  ++suspensions_;
}

void HeadlessBackend::resume() {
  shown_.invalidate();
}

void HeadlessBackend::push(const Event& event) {
  std::lock_guard lock(mutex_);
  input_.push_back(event);
  waiting_ = false;
  changed_.notify_all();
}

void HeadlessBackend::push(const std::vector<Event>& events) {
  std::lock_guard lock(mutex_);
  input_.insert(input_.end(), events.begin(), events.end());
  waiting_ = false;
  changed_.notify_all();
}

void HeadlessBackend::pushCall(std::function<void()> call) {
  std::lock_guard lock(mutex_);
  input_.push_back(std::move(call));
  waiting_ = false;
  changed_.notify_all();
}

void HeadlessBackend::startLoop(std::function<void()> body) {
  stopLoop();
  {
    std::lock_guard lock(mutex_);
    // Set before the thread starts, or the wait below could take a leftover `true` for a finished
    // loop.
    ended_ = false;
    idleReported_ = false;
  }
  thread_ = std::thread([this, body = std::move(body)] {
    try {
      body();
    } catch (const Stopped&) {
    } catch (...) {
      std::lock_guard lock(mutex_);
      failure_ = std::current_exception();
    }
    std::lock_guard lock(mutex_);
    ended_ = true;
    waiting_ = false;
    changed_.notify_all();
  });
  waitUntilIdle();
}

void HeadlessBackend::waitUntilIdle() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return ended_ || (waiting_ && input_.empty()); });
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

bool HeadlessBackend::loopEnded() const {
  std::lock_guard lock(mutex_);
  return ended_;
}

void HeadlessBackend::stopLoop() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    changed_.notify_all();
  }
  // Joined with the mutex free, since the loop thread needs it to wake and to mark its end.
  thread_.join();
  std::lock_guard lock(mutex_);
  stop_ = false;
  // Input the old loop never took must not reach the next one.
  input_.clear();
  polled_.clear();
}

}  // namespace varnel
