/*
 * Drives an application from a test by turning input calls into queued events and blocking until
 * the loop thread is idle again. The input helpers funnel into send, sendAll or call, which launch
 * a plain application if there is none. The screen readers work on the cells last presented, so
 * they need no wait of their own once an input call has returned.
 */
#include "ui/testing/harness.h"

#include "platform/cp437.h"

namespace varnel {

Harness::Harness(int width, int height) : backend_(width, height) {}

Harness::~Harness() {
  // The loop thread runs the application through a raw pointer, so it must be joined before the
  // application goes.
  backend_.stopLoop();
  app_.reset();
}

void Harness::adopt(std::unique_ptr<Application> app) {
  backend_.stopLoop();
  app_ = std::move(app);
  app_->init();
  Application* a = app_.get();
  backend_.startLoop([a] { a->run(); });
}

Application& Harness::app() {
  if (!app_) launch();
  return *app_;
}

void Harness::send(const Event& event) {
  // Without a started loop the back end counts as ended, and the wait would return with the event
  // still queued.
  app();
  backend_.push(event);
  backend_.waitUntilIdle();
}

void Harness::sendAll(const std::vector<Event>& events) {
  app();
  backend_.push(events);
  backend_.waitUntilIdle();
}

void Harness::keys(std::initializer_list<KeyCode> codes) {
  std::vector<Event> events;
  for (KeyCode c : codes) events.push_back(Event::keyDown(c));
  sendAll(events);
}

void Harness::key(KeyCode code) {
  send(Event::keyDown(code));
}

void Harness::type(std::string_view text) {
  // The cast keeps high characters positive: where char is signed, byte 0x81 would otherwise
  // become -127 instead of 129.
  for (char c : text) key(static_cast<std::uint8_t>(c));
}

void Harness::command(Command c, View* source) {
  send(Event::command(c, source));
}

void Harness::broadcast(Command c, View* source) {
  send(Event::broadcast(c, source));
}

void Harness::mouseDown(int x, int y, std::uint8_t buttons, bool doubleClick) {
  send(Event::mouseEvent(Ev::MouseDown, {x, y}, buttons, doubleClick));
}

void Harness::mouseMove(int x, int y, std::uint8_t buttons) {
  send(Event::mouseEvent(Ev::MouseMove, {x, y}, buttons));
}

void Harness::mouseUp(int x, int y, std::uint8_t buttons) {
  send(Event::mouseEvent(Ev::MouseUp, {x, y}, buttons));
}

void Harness::click(int x, int y, std::uint8_t buttons) {
  mouseDown(x, y, buttons);
  mouseUp(x, y, buttons);
}

void Harness::doubleClick(int x, int y) {
  click(x, y);
  mouseDown(x, y, MouseButton::Left, true);
  mouseUp(x, y);
}

void Harness::drag(Point from, Point to) {
  mouseDown(from.x, from.y);
  mouseMove(to.x, to.y);
  mouseUp(to.x, to.y);
}

void Harness::wheel(int x, int y, int delta) {
  send(Event::wheel({x, y}, delta));
}

void Harness::resize(int width, int height) {
  backend_.setSize(width, height);
  broadcast(CmdScreenResized);
}

void Harness::call(std::function<void()> f) {
  app();
  backend_.pushCall(std::move(f));
  backend_.waitUntilIdle();
}

void Harness::settle() {
  // Even an empty call counts as input, so waitEvent returns empty once more before it blocks.
  call([] {});
}

std::string Harness::bytes(int x, int y, int length) const {
  std::string out;
  for (int i = 0; i < length; ++i) out += static_cast<char>(ch(x + i, y));
  return out;
}

std::string Harness::text(int x, int y, int length) const {
  std::string out;
  for (int i = 0; i < length; ++i) AppendUtf8(out, Cp437Glyph(ch(x + i, y)));
  return out;
}

std::string Harness::screenText() const {
  std::string out;
  for (int y = 0; y < height(); ++y) {
    if (y) out += '\n';
    out += row(y);
  }
  return out;
}

Point Harness::find(std::string_view utf8) const {
  // One byte per cell makes the match offset the column; in UTF-8 an earlier "é" would shift it by
  // one.
  const std::string wanted = Utf8ToCp437(utf8);
  // A pattern that converts to nothing counts as found at the origin, so contains is true for it.
  if (wanted.empty()) return {0, 0};
  for (int y = 0; y < height(); ++y) {
    const std::size_t at = bytes(0, y, width()).find(wanted);
    if (at != std::string::npos) return {static_cast<int>(at), y};
  }
  return {-1, -1};
}

}  // namespace varnel
