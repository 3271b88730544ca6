/*
 * Builds the assembler's environment on the framework's application: menus, status line,
 * indicators, a hidden clipboard window and an editor window for each file named at the start.
 * Commands come in through handleEvent, which lets the framework act first and then handles what
 * is left. getEvent also watches for a termination signal, on which the changed texts are saved
 * and endBySignal is called. Editor windows are made in openFileWindow, which reports a lack of
 * memory and returns null.
 */
#include "ide/ide_application.h"

#include <errno.h>

#include <chrono>
#include <cstdio>
#include <new>

#include "asm/errors.h"
#include "ide/asm_file_names.h"
#include "ide/assemble_command.h"
#include "ide/clock_view.h"
#include "ide/commands.h"
#include "ide/editor_window.h"
#include "ide/emergency_save.h"
#include "ide/file_dialogs.h"
#include "ide/german_editor_dialog.h"
#include "ide/help_window.h"
#include "ide/memory_view.h"
#include "ide/message_line.h"
#include "platform/termination_signal.h"
#include "ui/controls/message_box.h"
#include "ui/editor/editor_dialog.h"
#include "ui/editor/file_editor.h"

namespace varnel {

namespace {

constexpr int MessageLineWidth = 39;

}  // namespace

IdeApplication::IdeApplication(Backend& backend, const std::vector<std::string>& files)
    : Application(backend) {
  // suspend() comes before the output to stderr, and DieOfSignal last, so that the names of the
  // copies are written before the process ends. program_invocation_short_name is a GNU extension
  // from errno.h.
  endBySignal = [this](int signal, const std::vector<std::string>& copies) {
    suspend();
    for (const std::string& copy : copies)
      std::fprintf(stderr, "%s: unsaved text written to %s\n", program_invocation_short_name,
                   copy.c_str());
    DieOfSignal(signal);
  };
  // The order counts: placeIndicators reads the menu bar, which must exist by then, and the editor
  // dialog and clipboard are in place before the files are opened.
  init();
  insertIndicators();
  DisableEditorCommands();
  InstallGermanEditorDialog();
  openClipboard();
  openCommandLineFiles(files);
}

void IdeApplication::openCommandLineFiles(const std::vector<std::string>& files) {
  // The argument's own extension does not matter: "prog.lst" opens "prog.asm".
  for (const std::string& file : files) openFileWindow(ForceAsmExtension(file), true);
}

void IdeApplication::assemble(bool listing) {
  // The first callback shows a text in the message line; the second opens a visible editor window
  // on the named file and returns it, or null when that failed.
  AssembleCurrentWindow(
      *this, listing,
      {[this](const std::string& text) { messageLine_->setText(text); },
       [this](const std::string& fullName) { return openFileWindow(fullName, true); }});
}

IdeApplication::~IdeApplication() {
  // The clipboard editor belongs to a window of this application and the dialog callback is global
  // too, so both are withdrawn here, before the base class is destroyed.
  Editor::setClipboard(nullptr);
  SetEditorDialog({});
}

void IdeApplication::insertIndicators() {
  messageLine_ = insert(std::make_unique<MessageLine>(Rect()));
  memoryView_ = insert(std::make_unique<MemoryView>(Rect()));
  clockView_ = insert(std::make_unique<ClockView>(Rect()));
  // Places all three views, so it must follow the last insertion.
  placeIndicators();
  messageLine_->setText(assembler::ErrorMessages[0]);
}

// Message line on the last row over the rightmost 39 columns (all of a narrower screen);
// clock and memory view at the right of the top row, hidden where they would cover a menu
// title.
void IdeApplication::placeIndicators() {
  const int w = width();
  const int h = height();
  messageLine_->setBounds({std::max(0, w - MessageLineWidth), h - 1, w, h});
  // On a screen 80 wide the memory view covers columns 72 to 78 and the clock 63 to 70; the
  // message line, 39 wide, starts at column 41.
  memoryView_->setBounds({w - 8, 0, w - 1, 1});
  clockView_->setBounds({w - 17, 0, w - 9, 1});
  // Asks for the index one past the last title, to get the column where the titles end.
  const int titlesEnd = menuBar()->titleX(static_cast<int>(menuBar()->menu().items.size()));
  // The casts give the list one common type. Each view is tested by itself, so on a narrowing
  // screen the clock, further left, is hidden first.
  for (View* view : {static_cast<View*>(memoryView_), static_cast<View*>(clockView_)}) {
    if (view->origin().x >= titlesEnd)
      view->show();
    else
      view->hide();
  }
}

void IdeApplication::changeBounds(const Rect& bounds) {
  Application::changeBounds(bounds);
  // Until insertIndicators has run there is nothing to place; messageLine_ stands for all three
  // views.
  if (messageLine_) placeIndicators();
}

void IdeApplication::openClipboard() {
  // The clipboard is an untitled editor window kept hidden. If it cannot be made, clipboard_ stays
  // null and showClipboard does nothing.
  clipboard_ = openFileWindow("", false);
  if (!clipboard_) return;
  Editor::setClipboard(clipboard_->editor());
  // The window was titled before its editor became the clipboard, so the title is brought up to
  // date.
  clipboard_->updateTitle();
}

EditorWindow* IdeApplication::openFileWindow(const std::string& name, bool visible) {
  if (!desktop()) return nullptr;
  try {
    auto window = std::make_unique<EditorWindow>(desktop()->extent(), name);
    // Hidden before it is inserted, so it does not appear on the screen even briefly.
    if (!visible) window->hide();
    return insertWindow(std::move(window));
  } catch (const std::bad_alloc&) {
    reportOutOfMemory();
    return nullptr;
  }
}

std::unique_ptr<MenuBar> IdeApplication::createMenuBar(const Rect& bounds) {
  // Some literals are split after an umlaut or sharp s because the next letter ("b", "c" or "e")
  // is a hex digit and would be read into the escape.
  return std::make_unique<MenuBar>(
      bounds,
      Menu{
          {SubMenu("~D~atei",
                   {MenuCommand("~L~aden...", CmdOpen, Key::F3, "F3"), MenuCommand("~N~eu", CmdNew),
                    MenuCommand("~S~ichern", CmdSave, Key::F2, "F2"),
                    MenuCommand("Sichern ~a~ls...", CmdSaveAs), MenuSeparator(),
                    MenuCommand("~P~fad \x84ndern...", CmdChangeDir),
                    MenuCommand("~D~OS-Aufruf", CmdDosShell),
                    MenuCommand("~B~eenden", CmdQuit, Alt('X'), "Alt-X")}),
           SubMenu("~B~earbeiten",
                   {MenuCommand("~Z~ur\x81"
                                "cknehmen",
                                CmdUndo),
                    MenuSeparator(),
                    MenuCommand("~A~usschneiden", CmdCut, Shift(Key::Delete), "Shift-Del"),
                    MenuCommand("~K~opieren", CmdCopy, Ctrl(Key::Insert), "Ctrl-Ins"),
                    MenuCommand("~E~inkleben", CmdPaste, Shift(Key::Insert), "Shift-Ins"),
                    MenuCommand("Zeige A~b~lage", CmdShowClipboard), MenuSeparator(),
                    MenuCommand("~L~\x94schen", CmdClear, Ctrl(Key::Delete), "Ctrl-Del")}),
           SubMenu("~S~uchen",
                   {MenuCommand("~F~inde...", CmdFind), MenuCommand("~E~rsetzen...", CmdReplace),
                    MenuCommand("~W~iederhohlen", CmdSearchAgain)}),
           SubMenu("~F~enster", {MenuCommand("~G~r\x94\xE1"
                                             "e/bewegen",
                                             CmdResize, Ctrl(Key::F5), "Ctrl-F5"),
                                 MenuCommand("~Z~oom", CmdZoom, Key::F5, "F5"),
                                 MenuCommand("N~e~beneinander", CmdTile),
                                 MenuCommand("~\x9A~"
                                             "bereinander",
                                             CmdCascade),
                                 MenuCommand("~N~\x84"
                                             "chstes",
                                             CmdNext, Key::F6, "F6"),
                                 MenuCommand("~L~etztes", CmdPrev, Shift(Key::F6), "Shift-F6"),
                                 MenuCommand("~S~chliessen", CmdClose, Alt(Key::F3), "Alt-F3")}),
           SubMenu("~A~ssemblieren", {MenuCommand("~A~ssemblieren ", CmdAssemble, Key::F9, "F9"),
                                      MenuCommand("~A~ssemblieren mit Listfile", CmdAssembleListing,
                                                  Ctrl(Key::F9), "CTRL-F9")})}});
}

std::unique_ptr<StatusLine> IdeApplication::createStatusLine(const Rect& bounds) {
  // The last item has an empty label: it ties Ctrl-F5 to CmdResize without a text of its own.
  return std::make_unique<StatusLine>(
      bounds, std::vector<StatusItem>{{"~F2~ Sichern", Key::F2, CmdSave},
                                      {"~F3~ Laden", Key::F3, CmdOpen},
                                      {"~Alt-F3~ Schliessen", Alt(Key::F3), CmdClose},
                                      {"", Ctrl(Key::F5), CmdResize}});
}

void IdeApplication::handleEvent(Event& event) {
  try {
    // Goes first, so that a command or F1 already used and cleared by a view is not handled again
    // below; HelpView, for one, takes F1 itself to show the contents.
    Application::handleEvent(event);
    if (event.what == Ev::Command) handleCommand(event);
    if (event.isKey(Key::F1)) {
      event.clear();
      ShowHelp(*this);
    }
  } catch (const std::bad_alloc&) {
    // Running out of memory while handling an event costs only that event: it is dropped, the user
    // is told, and the program goes on.
    event.clear();
    reportOutOfMemory();
  }
}

void IdeApplication::handleCommand(Event& event) {
  switch (event.message.command) {
    case CmdOpen:
      openFile();
      break;
    case CmdNew:
      openFileWindow("", true);
      break;
    case CmdChangeDir:
      RunChangeDirDialog();
      break;
    case CmdShowClipboard:
      showClipboard();
      break;
    case CmdAssemble:
    case CmdAssembleListing:
      assemble(event.message.command == CmdAssembleListing);
      break;
    default:
      // An unknown command is left uncleared; the cases that break out are cleared below.
      return;
  }
  event.clear();
}

void IdeApplication::openFile() {
  // Only the name line's starting text; the dialog replaces it with the chosen name unless
  // cancelled.
  std::string name = "*.ASM";
  if (RunOpenFileDialog(name) != CmdCancel) openFileWindow(name, true);
}

void IdeApplication::showClipboard() {
  if (!clipboard_) return;
  clipboard_->select();
  clipboard_->show();
}

void IdeApplication::getEvent(Event& event) {
  // Looked for before the wait and again after it, so that a signal arriving during the wait is
  // acted on before the event fetched is handled.
  takeTerminationSignal();
  memoryView_->update();
  Application::getEvent(event);
  takeTerminationSignal();
}

void IdeApplication::takeTerminationSignal() {
  const int signal = TakeTerminationSignal();
  if (signal == 0) return;
  // The copies are written while the argument is worked out, so before endBySignal gives up the
  // screen. This runs in the event loop, not in a signal handler, so it may use files and memory
  // freely. The desktop must exist.
  endBySignal(signal, SaveEmergencyCopies(*desktop()));
}

void IdeApplication::idle() {
  Application::idle();
  memoryView_->update();
  clockView_->update();
}

void IdeApplication::outOfMemory() {
  MessageBox("Nicht genug Speicher f\x81r diese Operation.",
             MessageBoxFlag::Error | MessageBoxFlag::OkButton);
}

int IdeApplication::nextIdleTimeout() const {
  using namespace std::chrono;
  // Milliseconds since the last full second, 0 to 999. At .250 the result is 750 + 1 = 751, which
  // wakes the loop just past the next second, when the clock has a new time to show; the result
  // lies between 2 and 1001.
  const auto sinceSecond =
      duration_cast<milliseconds>(system_clock::now().time_since_epoch()) % 1000;
  return static_cast<int>(1000 - sinceSecond.count()) + 1;
}

}  // namespace varnel
