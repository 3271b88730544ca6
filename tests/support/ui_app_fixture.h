// An application with a menu bar and a status line for the framework tests, recording the
// commands that reach it unhandled.
#pragma once

#include <memory>
#include <ostream>
#include <vector>

#include "ui/core/application.h"
#include "ui/core/window.h"
#include "ui/testing/harness.h"

namespace varnel::test {

inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "Rect(" << r.a.x << ", " << r.a.y << ", " << r.b.x << ", " << r.b.y << ")";
}
inline void PrintTo(const Point& p, std::ostream* os) {
  *os << "{" << p.x << ", " << p.y << "}";
}

}  // namespace varnel::test

namespace varnel::test {

constexpr Command CmdProgram = 201;
constexpr Command CmdDisabled = 202;

class TestApp : public Application {
 public:
  using Application::Application;

  // The key and its label are separate arguments, so a changed shortcut must be edited in both, as
  // with Key::F3 and "F3".
  std::unique_ptr<MenuBar> createMenuBar(const Rect& r) override {
    return std::make_unique<MenuBar>(
        r, Menu{{SubMenu("~F~ile", {MenuCommand("~O~pen...", CmdOpen, Key::F3, "F3"),
                                    MenuCommand("~N~ew", CmdNew), MenuSeparator(),
                                    MenuCommand("E~x~it", CmdQuit, Alt('X'), "Alt-X")}),
                 SubMenu("~W~indow",
                         {MenuCommand("~T~ile", CmdTile), MenuCommand("~C~ascade", CmdCascade),
                          MenuCommand("~N~ext", CmdNext, Key::F6, "F6"),
                          MenuCommand("~O~ff", CmdDisabled, Ctrl(Key::F9), "Ctrl-F9"),
                          MenuCommand("~P~rogram", CmdProgram)})}});
  }
  // F3 gives CmdOpen here as it does in the menu, so the two bindings must change together;
  // CmdSave and CmdResize are offered only here.
  std::unique_ptr<StatusLine> createStatusLine(const Rect& r) override {
    return std::make_unique<StatusLine>(r, std::vector<StatusItem>{{"~F2~ Save", Key::F2, CmdSave},
                                                                   {"~F3~ Open", Key::F3, CmdOpen},
                                                                   {"", Ctrl(Key::F5), CmdResize}});
  }
  // The base class goes first, so a command it clears is not recorded. What is still a command
  // afterwards is noted in order of arrival and then cleared. With the steps swapped, the list
  // would also hold commands the base handles, and the base would get them already cleared.
  void handleEvent(Event& e) override {
    Application::handleEvent(e);
    if (e.what == Ev::Command) {
      commands.push_back(e.message.command);
      e.clear();
    }
  }
  void idle() override {
    Application::idle();
    ++idles;
  }

  // Grows for the life of the app, as nothing here empties it.
  std::vector<Command> commands;
  int idles = 0;
};

// A window whose close check answers as told.
class TestWindow : public Window {
 public:
  TestWindow(const Rect& r, std::string title, int number = NoNumber)
      : Window(r, std::move(title), number) {}
  // Counts each call, CmdValid included, and does not consult Window::valid. With agree false,
  // CmdValid still gets true while CmdQuit gets false, and asked is then 2.
  bool valid(Command c) override {
    ++asked;
    return c == CmdValid || agree;
  }
  bool agree = true;
  int asked = 0;
};

}  // namespace varnel::test
