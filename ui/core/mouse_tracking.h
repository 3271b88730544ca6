// Following the mouse while a button stays pressed on a control.
#pragma once

#include "ui/core/view.h"

namespace varnel {

// After a press on `view`, takes the following events and calls step(event) for each drag
// (Ev::MouseMove) and for the release (Ev::MouseUp), which ends the tracking. A keyboard or
// command event, or a new press (the release was lost), also ends it and is put back to be
// handled normally; other events are dropped. Returns whether the button was released.
template <class Step>
bool TrackMouse(View& view, Step step) {
  for (;;) {
    Event event;
    view.getEvent(event);
    if (event.is(Ev::MouseMove | Ev::MouseUp)) {
      const bool released = event.what == Ev::MouseUp;
      step(event);
      if (released) return true;
    } else if (event.is(Ev::Keyboard | Ev::Command | Ev::MouseDown)) {
      view.putEvent(event);
      return false;
    }
  }
}

}  // namespace varnel
