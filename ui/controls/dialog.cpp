/*
 * Turns the keys and commands common to dialogs into the end of a modal run. Window handles each
 * event first; Escape then becomes a cancel command and Enter a broadcast that the default button
 * answers.
 */
#include "ui/controls/dialog.h"

#include "ui/core/application.h"

namespace varnel {

Dialog::Dialog(const Rect& bounds, std::string title) : Window(bounds, std::move(title)) {
  flags = WindowFlag::Move | WindowFlag::Close;
  growMode = 0;
  options &= ~Option::Tileable;
  scheme = WindowScheme::Gray;
}

Palette Dialog::palette() const {
  static constexpr char entries[] =
      "\x20\x21\x22\x23\x24\x25\x26\x27\x28\x29\x2A\x2B\x2C\x2D\x2E\x2F"
      "\x30\x31\x32\x33\x34\x35\x36\x37\x38\x39\x3A\x3B\x3C\x3D\x3E\x3F";
  return Palette(entries, 32);
}

void Dialog::handleEvent(Event& event) {
  Window::handleEvent(event);
  if (event.what == Ev::KeyDown) {
    if (event.key.code == Key::Escape) {
      // Rewritten in place and not returned, so the new command runs on into the switch below and
      // ends a modal dialog.
      event = Event::command(CmdCancel);
    } else if (event.key.code == Key::Enter) {
      event.clear();
      Message(this, Ev::Broadcast, {CmdDefault});
      return;
    } else {
      return;
    }
  }
  if (event.what != Ev::Command) return;
  switch (event.message.command) {
    case CmdOk:
    case CmdCancel:
    case CmdYes:
    case CmdNo:
      // A dialog that is not modal leaves the command in the event for others to handle.
      if (hasState(State::Modal)) {
        endModal(event.message.command);
        event.clear();
      }
      break;
    default:
      break;
  }
}

bool Dialog::valid(Command command) {
  // Window::valid is not even asked about Cancel, so it cannot keep the dialog open.
  return command == CmdCancel || Window::valid(command);
}

Command RunCentred(Dialog& dialog) {
  Application* app = Application::instance();
  if (!app) return CmdCancel;
  dialog.options |= Option::Centered;
  return app->executeDialog(dialog);
}

}  // namespace varnel
