/*
 * Builds events ready to send: each function sets the kind and the member that goes with it, and
 * leaves the others at their defaults.
 */
#include "ui/core/event.h"

#include <utility>

namespace varnel {

Event Event::keyDown(KeyCode code) {
  // Codes below 0x20 type nothing: 0x0D gives ch 0, while 'A' gives 0x41.
  const bool types = IsCharacter(code) && code >= 0x20;
  return keyDown(code, types ? static_cast<std::uint8_t>(code) : 0);
}

Event Event::keyDown(KeyCode code, std::uint8_t ch) {
  Event e;
  e.what = Ev::KeyDown;
  e.key = {code, ch};
  return e;
}

Event Event::command(Command c, View* source) {
  Event e;
  e.what = Ev::Command;
  // The number is not given and becomes 0, so a sender of CmdSelectWindowNumber has to set it
  // itself.
  e.message = {c, source};
  return e;
}

Event Event::broadcast(Command c, View* source) {
  Event e;
  e.what = Ev::Broadcast;
  e.message = {c, source};
  return e;
}

Event Event::mouseEvent(std::uint16_t what, Point where, std::uint8_t buttons, bool doubleClick) {
  Event e;
  e.what = what;
  e.mouse.where = where;
  e.mouse.buttons = buttons;
  e.mouse.doubleClick = doubleClick;
  return e;
}

Event Event::wheel(Point where, int delta) {
  Event e = mouseEvent(Ev::MouseWheel, where, 0);
  e.mouse.wheel = delta;
  return e;
}

Event Event::pasted(std::string text) {
  Event e;
  e.what = Ev::Paste;
  e.paste = std::move(text);
  return e;
}

}  // namespace varnel
