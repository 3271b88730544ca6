// The test harness: an application (or any view on its desktop) on a virtual screen, driven
// by scripted keys, mouse events and commands; every cell can be read back. Each input call
// returns once the application has handled it and waits for more. Modal runs (dialogs,
// message boxes) started with call() keep running while the test goes on feeding input:
//
//   Harness h(80, 25);
//   MyApp& app = h.launch<MyApp>();
//   h.key(Alt('D'));                     // returns once handled and drawn
//   EXPECT_TRUE(h.contains("Laden..."));
//   Command c = 0;
//   h.call([&] { c = RunOnRecord<NameDialog>(record); });  // the dialog is open now
//   h.type("name");
//   h.key(Key::Enter);                   // now c == CmdOk and record holds the result
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/core/application.h"
#include "ui/testing/headless_backend.h"

namespace varnel {

class Harness {
 public:
  explicit Harness(int width = 80, int height = 25);
  // Stops the event loop, then deletes the application.
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  // Makes the application (App is constructed with the back end and `args`), calls init()
  // and starts its event loop.
  template <class App = Application, class... Args>
  App& launch(Args&&... args) {
    auto app = std::make_unique<App>(backend_, std::forward<Args>(args)...);
    App& ref = *app;
    adopt(std::move(app));
    return ref;
  }
  // The application; a plain one is launched on first use.
  Application& app();
  Desktop& desktop() { return *app().desktop(); }
  HeadlessBackend& backend() { return backend_; }
  // Inserts a view on the desktop and returns it.
  template <class T>
  T* show(std::unique_ptr<T> view) {
    T* raw = view.get();
    desktop().insert(std::move(view));
    settle();
    return raw;
  }

  // --- Input (each waits until it has been handled)
  void send(const Event& event);
  // Queues the events together, then waits: a handler of one sees the rest already queued
  // (a long job polling the keyboard finds the keys typed after the one that started it).
  void sendAll(const std::vector<Event>& events);
  void keys(std::initializer_list<KeyCode> codes);
  void key(KeyCode code);
  // Each code page 437 character of `text` as a key.
  void type(std::string_view text);
  void command(Command c, View* source = nullptr);
  void broadcast(Command c, View* source = nullptr);
  void mouseDown(int x, int y, std::uint8_t buttons = MouseButton::Left, bool doubleClick = false);
  void mouseMove(int x, int y, std::uint8_t buttons = MouseButton::Left);
  void mouseUp(int x, int y, std::uint8_t buttons = MouseButton::Left);
  void click(int x, int y, std::uint8_t buttons = MouseButton::Left);
  void doubleClick(int x, int y);
  void drag(Point from, Point to);
  void wheel(int x, int y, int delta);
  void resize(int width, int height);
  // Runs `f` on the event loop's thread, as if an event handler did it (it may run a modal
  // dialog: call() returns as soon as that waits for input).
  void call(std::function<void()> f);
  // Lets the loop present what the test thread changed, then waits.
  void settle();
  // The event loop has ended (the application quit).
  bool ended() const { return backend_.loopEnded(); }

  // --- Screen (what the terminal shows)
  int width() const { return backend_.shown().width(); }
  int height() const { return backend_.shown().height(); }
  Cell cell(int x, int y) const { return backend_.shown().at(x, y); }
  std::uint8_t ch(int x, int y) const { return cell(x, y).ch; }
  std::uint8_t attribute(int x, int y) const { return cell(x, y).attribute; }
  // Code page 437 bytes of `length` cells from (x, y).
  std::string bytes(int x, int y, int length) const;
  // The same as UTF-8 (control codes as their glyphs).
  std::string text(int x, int y, int length) const;
  std::string row(int y) const { return text(0, y, width()); }
  // All rows as UTF-8, joined by newlines.
  std::string screenText() const;
  // Where the UTF-8 text first appears on one row; {-1, -1} when nowhere.
  Point find(std::string_view utf8) const;
  bool contains(std::string_view utf8) const { return find(utf8).x >= 0; }
  CursorState cursor() const { return backend_.shown().cursor(); }

 private:
  void adopt(std::unique_ptr<Application> app);

  HeadlessBackend backend_;
  std::unique_ptr<Application> app_;
};

}  // namespace varnel
