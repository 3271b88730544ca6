// Following the mouse while a button stays pressed on a control.
#pragma once

#include "ui/view.h"

namespace varnel {

// After a press on `view`, takes the following events and calls step(event) for each drag
// (Ev::MouseMove) and for the release (Ev::MouseUp), which ends the tracking. A keyboard or
// command event also ends it and is put back to be handled normally; other events are dropped.
template <class Step>
void TrackMouse(View& view, Step step) {
  for (;;) {
    Event event;
    view.getEvent(event);
    if (event.is(Ev::MouseMove | Ev::MouseUp)) {
      const bool released = event.what == Ev::MouseUp;
      step(event);
      if (released) return;
    } else if (event.is(Ev::Keyboard | Ev::Command)) {
      view.putEvent(event);
      return;
    }
  }
}

}  // namespace varnel
