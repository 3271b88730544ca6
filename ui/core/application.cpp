/*
 * Runs the program's main loop from a root group as large as the back end. getEvent() takes queued
 * events first; with none queued it presents a frame, unless more input waits, then waits on the
 * back end and calls idle() when nothing comes. Views draw into screen_, and flush() sends that
 * with the cursor to the back end. Windows and dialogs must first pass the free memory check, and
 * a window also needs the desktop that init() builds.
 */
#include "ui/core/application.h"

#include <cstdint>
#include <cstdio>

#include "platform/heap_budget.h"
#include "ui/core/dos_shell.h"

namespace varnel {

namespace {

Application* running = nullptr;

// Unbroken input (a held key the handling cannot keep up with) still shows a frame this often.
constexpr auto MaxFrameDelay = std::chrono::milliseconds(100);

// Keeps State::Modal set for one scope, so the state is also removed when execute() leaves by an
// exception.
struct ModalRun {
  View& view;
  explicit ModalRun(View& v) : view(v) { view.setState(State::Modal, true); }
  ~ModalRun() { view.setState(State::Modal, false); }
};

}  // namespace

Application::Application(Backend& backend)
    : Group({{0, 0}, backend.size()}),
      backend_(backend),
      screen_(backend.size().x, backend.size().y) {
  running = this;
  setState(State::Selected | State::Focused | State::Active, true);
  setEnabledCommands(CommandSet::all());
  // The result is dropped on purpose: enabling the full set just above would otherwise make the
  // first idle() broadcast CmdCommandSetChanged.
  takeCommandSetChanged();
  shell = [] { RunCommandProcessor(); };
}

Application::~Application() {
  collectGarbage();
  // A later Application may have taken over the pointer, which must then stay as it is.
  if (running == this) running = nullptr;
}

Application* Application::instance() {
  return running;
}

// The builders are virtual, so this cannot be called from the Application constructor, where a
// derived class's overrides are not yet in effect. On 80 by 25 cells the menu bar gets row 0, the
// desktop rows 1 to 23 and the status line row 24. The min and max keep the rectangles from
// turning inside out on a screen of one row or none.
void Application::init() {
  if (initialized_) return;
  initialized_ = true;
  const int w = width();
  const int h = height();
  const int top = std::min(1, h);
  desktop_ = insert(createDesktop({0, top, w, std::max(top, h - 1)}));
  statusLine_ = insert(createStatusLine({0, std::max(0, h - 1), w, h}));
  menuBar_ = insert(createMenuBar({0, 0, w, top}));
}

void Application::run() {
  init();
  ModalRun modal(*this);
  execute();
}

std::unique_ptr<Desktop> Application::createDesktop(const Rect& bounds) {
  return std::make_unique<Desktop>(bounds);
}

std::unique_ptr<MenuBar> Application::createMenuBar(const Rect& bounds) {
  return std::make_unique<MenuBar>(bounds, Menu{});
}

std::unique_ptr<StatusLine> Application::createStatusLine(const Rect& bounds) {
  return std::make_unique<StatusLine>(bounds,
                                      std::vector<StatusItem>{{"~Alt-X~ Exit", Alt('X'), CmdQuit}});
}

void Application::idle() {
  if (takeCommandSetChanged()) Message(this, Ev::Broadcast, {CmdCommandSetChanged});
  if (statusLine_) statusLine_->update();
}

void Application::outOfMemory() {}

void Application::handleEvent(Event& event) {
  if (event.what == Ev::KeyDown && Modifiers(event.key.code) == Key::AltBit) {
    const KeyCode base = BaseKey(event.key.code);
    if (base >= '1' && base <= '9' && desktop_) {
      const MessageEvent select{.command = CmdSelectWindowNumber, .number = base - '0'};
      // Cleared only if some view answered; otherwise the key goes on to the subviews as an
      // ordinary one.
      if (Message(desktop_, Ev::Broadcast, select)) event.clear();
    }
  }
  // Subviews come first: a command that one of them clears is no longer Ev::Command below and is
  // not carried out a second time.
  Group::handleEvent(event);
  if (event.what != Ev::Command) return;
  switch (event.message.command) {
    case CmdQuit:
      endModal(CmdQuit);
      break;
    case CmdDosShell:
      dosShell();
      break;
    default:
      // Returns before the clear(), so a command unknown here stays unhandled for the caller to
      // see.
      return;
  }
  event.clear();
}

bool Application::memoryLow() const {
  return !reportingOutOfMemory_ && HeapFree() < lowMemoryBytes;
}

void Application::reportOutOfMemory() {
  if (reportingOutOfMemory_) return;
  reportingOutOfMemory_ = true;
  // Resets the flag even if outOfMemory() throws. Left set, it would make memoryLow() answer false
  // from then on.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{reportingOutOfMemory_};
  outOfMemory();
}

// A null window is reported as a shortage of memory, whereas a window that fails valid() is
// refused without a report. A refused window dies with the parameter, which is why insertWindow()
// must not return its raw pointer then.
bool Application::acceptWindow(std::unique_ptr<View> window) {
  if (!window || memoryLow()) {
    reportOutOfMemory();
    return false;
  }
  if (!desktop_ || !window->valid(CmdValid)) return false;
  desktop_->insert(std::move(window));
  return true;
}

Command Application::executeDialog(View& dialog) {
  if (memoryLow()) {
    reportOutOfMemory();
    return CmdCancel;
  }
  // Before init() there is no desktop, and the dialog runs in the application itself.
  Group& host = desktop_ ? static_cast<Group&>(*desktop_) : *this;
  return host.execView(dialog);
}

void Application::getEvent(Event& event) {
  if (!pending_.empty()) {
    event = pending_.front();
    pending_.pop_front();
  } else {
    if (Group::modalDepth() == 0) collectGarbage();
    presentUnlessInputWaits();
    // Idle runs as soon as the input runs dry (even between the keys of a held key), then
    // again after each timeout without input.
    std::optional<Event> got = backend_.waitEvent(idleDue_ ? 0 : nextIdleTimeout());
    if (!got) {
      // Makes the next wait last nextIdleTimeout() instead of 0; without this a quiet loop would
      // spin without sleeping.
      idleDue_ = false;
      event.clear();
      idle();
      return;
    }
    idleDue_ = true;
    event = *got;
    // The resize is used up here, and the caller receives an empty event.
    if (event.isBroadcast(CmdScreenResized)) {
      resizeScreen();
      event.clear();
      return;
    }
  }
  if (statusLine_ && statusLine_->visible() &&
      (event.what == Ev::KeyDown ||
       (event.what == Ev::MouseDown && statusLine_->containsMouse(event))))
    statusLine_->handleEvent(event);
}

void Application::putEvent(const Event& event) {
  pending_.push_back(event);
}

Screen* Application::screen() const {
  return &screen_;
}

void Application::updateCursor() {
  View* v = this;
  // Follows the current views down to the innermost one, the only view whose cursor may show.
  while (auto* g = dynamic_cast<Group*>(v)) {
    if (!g->current()) break;
    v = g->current();
  }
  CursorState cursor;
  // An open menu takes the keys: no cursor blinks in the view behind it.
  const bool menuOpen = menuBar_ && menuBar_->openTitle() >= 0;
  if (!menuOpen && v != this && v->hasState(State::CursorVisible | State::Focused)) {
    const DrawContext dc = v->drawContext();
    // Fails when the cell is clipped or covered, so that the cursor does not blink through a
    // window in front.
    if (dc.shows(v->cursor().x, v->cursor().y)) {
      cursor.visible = true;
      cursor.position = v->makeGlobal(v->cursor());
      cursor.block = v->hasState(State::CursorBlock);
    }
  }
  screen_.setCursor(cursor);
}

void Application::flush() {
  // Must come before present(), which shows the cursor along with the cells.
  updateCursor();
  backend_.present(screen_);
  lastFrame_ = std::chrono::steady_clock::now();
}

// A burst of keys (a held key, a pasted run of typing) is shown once, after its last key.
void Application::presentUnlessInputWaits() {
  if (backend_.inputWaiting() && std::chrono::steady_clock::now() - lastFrame_ < MaxFrameDelay)
    return;
  flush();
}

Palette Application::palette() const {
  return ApplicationPalette();
}

void Application::redraw() {
  screen_.invalidate();
  drawView();
}

void Application::resizeScreen() {
  const Point size = backend_.size();
  // The screen takes its new size first, because the views are then laid out to it and drawn into
  // it.
  screen_.resize(size.x, size.y);
  changeBounds({{0, 0}, screen_.size()});
  drawView();
}

void Application::suspend() {
  backend_.suspend();
}

void Application::resume() {
  backend_.resume();
  // The terminal may have changed its size meanwhile.
  if (backend_.size() != screen_.size()) resizeScreen();
  redraw();
  flush();
}

void Application::dosShell() {
  suspend();
  std::fputs("Type EXIT to return...\n", stdout);
  // Without the flush the line could stay in this process's buffer until after the shell has
  // written its own output.
  std::fflush(stdout);
  if (shell) shell();
  resume();
}

}  // namespace varnel
