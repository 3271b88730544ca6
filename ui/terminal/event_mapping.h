// Terminal keys and mouse reports as framework events.
#pragma once

#include "ui/core/event.h"
#include "ui/terminal/term_key.h"
#include "ui/terminal/term_mouse.h"

namespace varnel {

// Ctrl and Alt letters become capitals (Alt+x is Alt('X')); only plain characters type text.
KeyEvent ToKeyEvent(const TermKey& key);

Event ToEvent(const TermKey& key);
Event ToEvent(const TermMouse& mouse);

}  // namespace varnel
