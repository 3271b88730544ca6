// A small program to try the framework in a real terminal: a window, a menu, a dialog with
// every control, a message box and an editor window. Alt-X quits (asking first about a
// changed text).
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "ui/controls/button.h"
#include "ui/controls/check_boxes.h"
#include "ui/controls/dialog.h"
#include "ui/controls/history_button.h"
#include "ui/controls/input_line.h"
#include "ui/controls/label.h"
#include "ui/controls/list_box.h"
#include "ui/controls/message_box.h"
#include "ui/controls/outline.h"
#include "ui/controls/radio_buttons.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/static_text.h"
#include "ui/core/application.h"
#include "ui/editor/edit_window.h"
#include "ui/editor/editor.h"
#include "ui/editor/editor_dialog.h"
#include "ui/editor/file_editor.h"
#include "ui/editor/standard_editor_dialog.h"
#include "ui/terminal/terminal_backend.h"

namespace varnel {
namespace {

// The demo's own commands, sent from the menus (CmdControls from the status line too) and handled
// in DemoApp::handleEvent. Their numbers must differ from those of the framework commands used
// beside them.
constexpr Command CmdControls = 1001;
constexpr Command CmdAbout = 1002;
constexpr Command CmdEditor = 1003;
constexpr Command CmdShowClipboard = 1004;

// Builds the dialog and hands it to the caller, who owns it while it runs. insert takes over each
// control and returns a plain pointer, used here to connect controls; these pointers last no
// longer than the dialog.
std::unique_ptr<Dialog> ControlsDialog() {
  auto d = std::make_unique<Dialog>(Rect(0, 0, 66, 20), "Every control");
  d->options |= Option::Centered;
  d->insert(std::make_unique<StaticText>(Rect(2, 1, 64, 2), "A static text above them all."));
  auto* input = d->insert(std::make_unique<InputLine>(Rect(3, 3, 28, 4), 80));
  // The label needs the input line's pointer, so the control is inserted before its label, here
  // and for the other labels below.
  d->insert(std::make_unique<Label>(Rect(2, 2, 12, 3), "~N~ame", input));
  d->insert(std::make_unique<HistoryButton>(Rect(28, 3, 31, 4), input, 1));
  auto* checks = d->insert(std::make_unique<CheckBoxes>(
      Rect(3, 6, 28, 8), std::vector<std::string>{"~C~ase sensitive", "~W~hole words"}));
  d->insert(std::make_unique<Label>(Rect(2, 5, 12, 6), "~O~ptions", checks));
  auto* radios = d->insert(std::make_unique<RadioButtons>(
      Rect(3, 10, 28, 13), std::vector<std::string>{"~R~ed", "~G~reen", "~B~lue"}));
  d->insert(std::make_unique<Label>(Rect(2, 9, 12, 10), "Co~l~our", radios));
  // The bar is made first because the list box takes it in its constructor. It lies in row 10,
  // directly under the list's rows 3 to 9.
  auto* listBar = d->insert(std::make_unique<ScrollBar>(Rect(33, 10, 62, 11)));
  auto* list = d->insert(std::make_unique<ListBox>(Rect(33, 3, 62, 10), 2, listBar));
  list->newList({"alpha.asm", "beta.asm", "gamma.lst", "delta.asm", "epsilon.obj", "zeta.asm",
                 "eta.asm", "theta.lst", "iota.asm", "kappa.asm", "lambda.asm", "mu.asm", "nu.asm",
                 "xi.asm", "omicron.asm", "pi.asm", "rho.asm"});
  d->insert(std::make_unique<Label>(Rect(32, 2, 40, 3), "~F~iles", list));
  auto* treeBar = d->insert(std::make_unique<ScrollBar>(Rect(62, 12, 63, 17)));
  auto* tree = d->insert(std::make_unique<Outline>(Rect(33, 12, 62, 17), treeBar));
  std::vector<std::unique_ptr<OutlineNode>> roots;
  roots.push_back(std::make_unique<OutlineNode>("/"));
  // addChild returns the new node, so the calls chain downwards: "src" ends up under "user", and
  // "tmp" beside "home".
  OutlineNode* home = roots[0]->addChild("home");
  home->addChild("user")->addChild("src");
  roots[0]->addChild("tmp");
  tree->setRoots(std::move(roots));
  d->insert(std::make_unique<Label>(Rect(32, 11, 40, 12), "~T~ree", tree));
  d->insert(std::make_unique<Button>(Rect(3, 17, 13, 19), "O~K~", CmdOk, ButtonFlag::Default));
  d->insert(
      std::make_unique<Button>(Rect(15, 17, 25, 19), "Cancel", CmdCancel, ButtonFlag::Normal));
  return d;
}

// ControlsDialog gives its history button the same number, as a literal 1.
constexpr std::uint8_t FileHistory = 1;

// A file name asked for in a small dialog of its own.
Command AskFileName(std::string& name) {
  // Lives on the stack and owns its controls, so input is still valid when its text is read after
  // executeDialog returns.
  Dialog d(Rect(0, 0, 40, 8), "Save file as");
  d.options |= Option::Centered;
  auto* input = d.insert(std::make_unique<InputLine>(Rect(3, 3, 34, 4), 80));
  d.insert(std::make_unique<Label>(Rect(2, 2, 30, 3), "~N~ame", input));
  d.insert(std::make_unique<HistoryButton>(Rect(34, 3, 37, 4), input, FileHistory));
  input->setText(name);
  d.insert(std::make_unique<Button>(Rect(8, 5, 18, 7), "O~K~", CmdOk, ButtonFlag::Default));
  d.insert(std::make_unique<Button>(Rect(20, 5, 30, 7), "Cancel", CmdCancel, ButtonFlag::Normal));
  const Command c = Application::instance()->executeDialog(d);
  // On cancel the caller's name keeps its old value; any other ending command replaces it.
  if (c != CmdCancel) name = input->text();
  return c;
}

// The message boxes of the standard editor dialog and a dialog for a file name. Searching
// needs the program's find and replace dialogs: the demo has none, so its editor does not search.
Command DemoEditorDialog(const EditorDialogRequest& request) {
  // The name typed reaches the requester through ask->fileName; every other request goes on to the
  // standard dialog unchanged.
  if (const auto* ask = std::get_if<EditorAsk::SaveAs>(&request)) return AskFileName(ask->fileName);
  return StandardEditorDialog(request);
}

class DemoApp : public Application {
 public:
  // The base class is complete when this body runs, so virtual calls made from here reach the
  // overrides below, such as createMenuBar; from Application's own constructor they would not. The
  // editor dialog is set before the first editor window is made.
  explicit DemoApp(Backend& backend) : Application(backend) {
    init();
    SetEditorDialog(DemoEditorDialog);
    openClipboard();
    auto window = std::make_unique<Window>(Rect(2, 1, 40, 12), "A window", 1);
    window->insert(std::make_unique<StaticText>(
        Rect(2, 2, 36, 8), "Move me by the title, resize me by the corner, or use Ctrl-F5."));
    insertWindow(std::move(window));
    openEditor();
  }

  // A shortcut is given twice, as a key and as the text for it, and the two must be changed
  // together. Commands without a case in handleEvent, such as CmdSave, are left alone there.
  std::unique_ptr<MenuBar> createMenuBar(const Rect& r) override {
    return std::make_unique<MenuBar>(
        r,
        Menu{{SubMenu("~F~ile",
                      {MenuCommand("~E~ditor window", CmdEditor), MenuCommand("~S~ave", CmdSave),
                       MenuCommand("Save ~a~s...", CmdSaveAs),
                       MenuCommand("~D~ialog...", CmdControls, Key::F2, "F2"), MenuSeparator(),
                       MenuCommand("D~O~S shell", CmdDosShell),
                       MenuCommand("E~x~it", CmdQuit, Alt('X'), "Alt-X")}),
              SubMenu("~E~dit",
                      {MenuCommand("~U~ndo", CmdUndo), MenuSeparator(),
                       MenuCommand("Cu~t~", CmdCut, Shift(Key::Delete), "Shift-Del"),
                       MenuCommand("~C~opy", CmdCopy, Ctrl(Key::Insert), "Ctrl-Ins"),
                       MenuCommand("~P~aste", CmdPaste, Shift(Key::Insert), "Shift-Ins"),
                       MenuCommand("C~l~ear", CmdClear, Ctrl(Key::Delete), "Ctrl-Del"),
                       MenuSeparator(), MenuCommand("Show clip~b~oard", CmdShowClipboard)}),
              SubMenu("~W~indow",
                      {MenuCommand("~S~ize/move", CmdResize, Ctrl(Key::F5), "Ctrl-F5"),
                       MenuCommand("~Z~oom", CmdZoom, Key::F5, "F5"),
                       MenuCommand("~T~ile", CmdTile), MenuCommand("C~a~scade", CmdCascade),
                       MenuCommand("~N~ext", CmdNext, Key::F6, "F6"),
                       MenuCommand("~P~revious", CmdPrev, Shift(Key::F6), "Shift-F6"),
                       MenuCommand("~C~lose", CmdClose, Alt(Key::F3), "Alt-F3")}),
              SubMenu("~H~elp", {MenuCommand("~A~bout...", CmdAbout, Ctrl(Key::F9), "Ctrl-F9")})}});
  }

  // The last two items have an empty text: they bind Ctrl-F5 and F10 without a caption. F10
  // appears in no menu above, so its binding would be lost with this item.
  std::unique_ptr<StatusLine> createStatusLine(const Rect& r) override {
    return std::make_unique<StatusLine>(
        r, std::vector<StatusItem>{{"~Alt-X~ Exit", Alt('X'), CmdQuit},
                                   {"~F2~ Dialog", Key::F2, CmdControls},
                                   {"~Alt-F3~ Close", Alt(Key::F3), CmdClose},
                                   {"", Ctrl(Key::F5), CmdResize},
                                   {"", Key::F10, CmdMenu}});
  }

  // The base class sees the event first, and the switch looks only at commands still left
  // afterwards. A case that breaks reaches event.clear(); default returns and leaves the event as
  // it was.
  void handleEvent(Event& event) override {
    Application::handleEvent(event);
    if (event.what != Ev::Command) return;
    switch (event.message.command) {
      case CmdControls: {
        auto d = ControlsDialog();
        const Command c = executeDialog(*d);
        MessageBox(c == CmdOk ? "The dialog ended with OK." : "The dialog was cancelled.",
                   MessageBoxFlag::Information | MessageBoxFlag::OkButton);
        break;
      }
      case CmdAbout:
        MessageBox("Varnel text-mode framework demo.\n\nUmlauts: \x84\x94\x81\x8E\x99\x9A\xE1",
                   MessageBoxFlag::Information | MessageBoxFlag::OkButton);
        break;
      case CmdEditor:
        openEditor();
        break;
      case CmdShowClipboard:
        if (clipboard_) {
          clipboard_->show();
          clipboard_->select();
        }
        break;
      default:
        return;
    }
    event.clear();
  }

 private:
  // A hidden editor window at the back whose editor is the clipboard.
  void openClipboard() {
    auto window = std::make_unique<EditWindow>(desktop()->extent(), "");
    // Hidden before it is inserted, so that the window is already invisible when it joins the
    // desktop.
    window->hide();
    // insertWindow takes the window and may return null. Then no clipboard editor is set and
    // clipboard_ stays null, which the CmdShowClipboard case tests.
    clipboard_ = insertWindow(std::move(window));
    if (!clipboard_) return;
    Editor::setClipboard(clipboard_->editor());
    clipboard_->updateTitle();
  }

  void openEditor() {
    const Rect r = desktop()->extent();
    // On a desktop 80 columns wide, 80 / 3 gives a left edge of 26, so the editor takes the right
    // two thirds from row 2 down.
    insertWindow(std::make_unique<EditWindow>(Rect(r.b.x / 3, 2, r.b.x, r.b.y), ""));
  }

  EditWindow* clipboard_ = nullptr;
};

}  // namespace
}  // namespace varnel

int main() {
  try {
    // backend is declared before app and so destroyed after it, as app is built on a reference to
    // it. When the handler runs, both are already gone, so the message is printed after the
    // backend's destructor.
    varnel::TerminalBackend backend;
    varnel::DemoApp app(backend);
    app.run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ui-demo: %s\n", e.what());
    return 1;
  }
  return 0;
}
