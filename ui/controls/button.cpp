/*
 * Draws a push button with a half-block shadow and turns clicks, keys and broadcasts into its
 * command. handleEvent sends a mouse press through trackPress and a matching key straight to
 * press, which posts the command or broadcasts it. The default role moves between the buttons of
 * one owner by broadcast: makeDefault announces a grab or a release, and the button flagged
 * Default gives the role up or takes it back.
 */
#include "ui/controls/button.h"

#include "ui/core/group.h"
#include "ui/core/hot_text.h"
#include "ui/core/mouse_tracking.h"

namespace varnel {

namespace {

constexpr std::uint8_t ShadowRight = 0xDC;   // lower half block
constexpr std::uint8_t ShadowBottom = 0xDF;  // upper half block

}  // namespace

Button::Button(const Rect& bounds, std::string title, Command command, std::uint16_t flags)
    : View(bounds),
      title_(std::move(title)),
      command_(command),
      flags_(flags),
      amDefault_(flags & ButtonFlag::Default) {
  options |= Option::Selectable | Option::FirstClick | Option::PostProcess;
  eventMask |= Ev::Broadcast;
  // Sets the starting state only; CmdCommandSetChanged keeps it in step with the command
  // afterwards.
  if (!commandEnabled(command_)) setState(State::Disabled, true);
}

void Button::draw(DrawContext& dc) {
  std::uint8_t face = DialogColor::ButtonNormal;
  if (!usable())
    face = DialogColor::ButtonDisabled;
  else if (focused())
    face = DialogColor::ButtonSelected;
  else if (amDefault_)
    face = DialogColor::ButtonDefault;
  const std::uint8_t color = mapColor(face);
  const std::uint8_t hot = usable() ? mapColor(DialogColor::ButtonShortcut) : color;
  const std::uint8_t shadow = mapColor(DialogColor::ButtonShadow);
  // The last column belongs to the shadow. With a width of 10 the face covers columns 0 to 8 and,
  // while pressed, 1 to 9, over the shadow. A title 4 wide then starts at (9 - 4) / 2 = 2, or at 3
  // while pressed.
  const int faceWidth = width() - 1;
  const int shift = down_ ? 1 : 0;
  dc.fill(extent(), ' ', shadow);
  dc.fill({shift, 0, shift + faceWidth, 1}, ' ', color);
  dc.hotText(shift + (faceWidth - HotTextWidth(title_)) / 2, 0, title_, color, hot);
  if (down_) return;
  dc.put(faceWidth, 0, ShadowRight, shadow);
  for (int x = 1; x <= faceWidth && height() > 1; ++x) dc.put(x, 1, ShadowBottom, shadow);
}

void Button::press() {
  Message(owner(), Ev::Broadcast, {CmdRecordHistory});
  if (flags_ & ButtonFlag::Broadcast)
    Message(owner(), Ev::Broadcast, {command_, this});
  else
    putEvent(Event::command(command_, this));
}

void Button::makeDefault(bool on) {
  // The flagged button never announces itself. It holds the role unless another button has grabbed
  // it, and handleBroadcast does that bookkeeping.
  if (flags_ & ButtonFlag::Default) return;
  Message(owner(), Ev::Broadcast, {on ? CmdGrabDefault : CmdReleaseDefault, this});
  amDefault_ = on;
  drawView();
}

void Button::setState(std::uint16_t flags, bool on) {
  View::setState(flags, on);
  if (flags & State::Focused) makeDefault(on);
  if (flags & (State::Focused | State::Disabled | State::Active)) drawView();
}

void Button::trackPress() {
  auto showDown = [this](bool down) {
    if (down == down_) return;
    down_ = down;
    drawView();
  };
  showDown(true);
  const bool released =
      TrackMouse(*this, [&](const Event& event) { showDown(containsMouse(event)); });
  // Must be read before showDown(false) clears it: down_ tells whether the mouse was over the
  // button last, so letting go outside cancels the press.
  const bool inside = down_;
  showDown(false);
  if (released && inside) press();
}

void Button::handleBroadcast(Event& event) {
  const Command command = event.message.command;
  if (command == CmdDefault && amDefault_ && usable()) {
    press();
    event.clear();
  } else if ((command == CmdGrabDefault || command == CmdReleaseDefault) &&
             event.message.source != this && (flags_ & ButtonFlag::Default)) {
    // A grab by another button makes this false, a release makes it true again.
    amDefault_ = command == CmdReleaseDefault;
    drawView();
  } else if (command == CmdCommandSetChanged) {
    const bool disabled = !commandEnabled(command_);
    if (disabled != hasState(State::Disabled)) setState(State::Disabled, disabled);
  }
}

void Button::handleEvent(Event& event) {
  // A disabled button swallows the click before View::handleEvent can act on it.
  if (event.what == Ev::MouseDown && !usable()) {
    event.clear();
    return;
  }
  View::handleEvent(event);
  switch (event.what) {
    case Ev::MouseDown:
      trackPress();
      event.clear();
      break;
    case Ev::KeyDown: {
      const std::uint8_t hot = HotLetter(title_);
      // The hot letter works without the focus, Space only with it. A zero hot letter matches no
      // key.
      const bool hit =
          (hot && HotLetterOfKey(event.key.code) == hot) || (focused() && event.key.code == ' ');
      if (hit && usable()) {
        press();
        event.clear();
      }
      break;
    }
    case Ev::Broadcast:
      handleBroadcast(event);
      break;
  }
}

}  // namespace varnel
