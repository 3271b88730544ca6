// varnel-dialogs: tries the environment's file and directory dialogs in a real terminal before
// the environment exists. F3 opens "Datei Öffnen", F2 "Sichere Datei als", F4 "Verzeichnis
// wechseln"; a message box shows what each gave back. Alt-X quits.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "ide/file_dialogs.h"
#include "platform/cp437.h"
#include "platform/path_parts.h"
#include "ui/controls/message_box.h"
#include "ui/core/application.h"
#include "ui/terminal/terminal_backend.h"

namespace varnel {
namespace {

constexpr Command CmdTryOpen = 1001;
constexpr Command CmdTrySaveAs = 1002;
constexpr Command CmdTryChangeDir = 1003;

class DialogDemo : public Application {
 public:
  using Application::Application;

  std::unique_ptr<MenuBar> createMenuBar(const Rect& r) override {
    return std::make_unique<MenuBar>(
        r,
        Menu{{SubMenu("~D~ialoge",
                      {MenuCommand("~L~aden...", CmdTryOpen, Key::F3, "F3"),
                       MenuCommand("Sichern ~a~ls...", CmdTrySaveAs, Key::F2, "F2"),
                       MenuCommand("~P~fad \x84ndern...", CmdTryChangeDir, Key::F4, "F4"),
                       MenuSeparator(), MenuCommand("~B~eenden", CmdQuit, Alt('X'), "Alt-X")})}});
  }
  std::unique_ptr<StatusLine> createStatusLine(const Rect& r) override {
    return std::make_unique<StatusLine>(
        r, std::vector<StatusItem>{{"~F3~ Laden", Key::F3, CmdTryOpen},
                                   {"~F2~ Sichern als", Key::F2, CmdTrySaveAs},
                                   {"~F4~ Pfad", Key::F4, CmdTryChangeDir},
                                   {"~Alt-X~ Beenden", Alt('X'), CmdQuit}});
  }
  // The base class goes first; only a command it leaves in the event is tried here.
  void handleEvent(Event& event) override {
    Application::handleEvent(event);
    if (event.what != Ev::Command) return;
    switch (event.message.command) {
      case CmdTryOpen: {
        std::string name;
        // report() takes the name by reference and reads it only once it runs, after the dialog
        // has filled it, so the order in which the arguments are evaluated does not matter.
        report("Laden", RunOpenFileDialog(name), name);
        break;
      }
      case CmdTrySaveAs:
        // saveName_ outlives the call, so the next run starts with the name chosen last; a
        // cancelled run leaves it as it was.
        report("Sichern als", RunSaveAsDialog(saveName_), saveName_);
        break;
      case CmdTryChangeDir: {
        // The dialog must end before the directory is read. As an argument beside
        // CurrentDirectoryPath() it could run second, for C++ does not fix that order.
        const Command c = RunChangeDirDialog();
        report("Pfad", c, WithoutTrailingSlash(CurrentDirectoryPath()));
        break;
      }
      default:
        // Returns without clearing, so a command unknown here stays in the event for the caller.
        return;
    }
    event.clear();
  }

 private:
  // A box wide enough for a long path.
  void report(const std::string& what, Command c, const std::string& name) {
    const std::string text =
        c == CmdCancel ? what + ": abgebrochen." : what + ": " + Utf8ToCp437(name, '?');
    const Rect d = desktop()->extent();
    // At most 76 x 9, less on a small desktop; a desktop of 80 x 23 puts the corner at (2, 7).
    const int w = std::min(d.width(), 76), h = std::min(d.height(), 9);
    const Point corner{(d.width() - w) / 2, (d.height() - h) / 2};
    MessageBoxRect({corner, corner + Point{w, h}}, text,
                   MessageBoxFlag::Information | MessageBoxFlag::OkButton);
  }

  std::string saveName_;
};

}  // namespace
}  // namespace varnel

int main() {
  try {
    // The backend is declared first so that it outlives the application that uses it; both are
    // destroyed before the handler below prints.
    varnel::TerminalBackend backend;
    varnel::DialogDemo app(backend);
    app.run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "varnel-dialogs: %s\n", e.what());
    return 1;
  }
  return 0;
}
