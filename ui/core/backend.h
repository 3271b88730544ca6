// The abstract back end: where the screen is shown and where events come from. The terminal
// back end (ui/terminal/) and the headless harness implement it. Constructing a back end takes
// over the terminal; destroying it restores the terminal.
#pragma once

#include <optional>
#include <string_view>

#include "platform/key_poll.h"
#include "ui/core/event.h"
#include "ui/core/geometry.h"
#include "ui/core/screen.h"

namespace varnel {

class Backend : public KeyPoll {
 public:
  ~Backend() override = default;

  // The terminal's size in cells.
  virtual Point size() const = 0;

  // Shows the screen's changed cells (Screen::forEachChange) and its cursor, then calls
  // screen.markPresented().
  virtual void present(Screen& screen) = 0;

  // The next event, waiting at most timeoutMs milliseconds without using the processor.
  // Nothing on timeout. A change of the terminal's size is reported as the broadcast
  // CmdScreenResized; size() then gives the new size.
  virtual std::optional<Event> waitEvent(int timeoutMs) = 0;

  // True when input has arrived that waitEvent has not delivered yet, so that a frame shown
  // now would soon be painted over. A back end that cannot tell says false.
  virtual bool inputWaiting() { return false; }

  // From KeyPoll: the key waiting now, taken out of the input, bypassing the event queue
  // (KeyEscape for Escape, a character its code, other keys 0); nothing when none waits.
  // Every key but Escape stays an event too: waitEvent delivers it later, in order, so that
  // typing during a long job is not lost.
  // std::optional<int> pollKey() override;

  // Offers code page 437 text to the system clipboard where the terminal has a way to it.
  virtual void copyToSystemClipboard(std::string_view /*cp437Text*/) {}

  // Gives the terminal back for an outside command and takes it again afterwards; after
  // resume() the whole screen is presented again.
  virtual void suspend() = 0;
  virtual void resume() = 0;
};

}  // namespace varnel
