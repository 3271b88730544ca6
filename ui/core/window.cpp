/*
 * Gives a group a frame, a title, a number and the actions of a window: moving, resizing, zooming
 * and closing. handleEvent lets the group go first and then turns the commands left over into
 * calls, if the window's flags allow them. Both kinds of dragging run their own event loop and
 * pass new bounds to locate, which applies minSize through sizeLimits and redraws.
 */
#include "ui/core/window.h"

#include <algorithm>
#include <memory>

#include "ui/core/frame.h"

namespace varnel {

namespace {

// Clears Dragging on every way out of a drag loop; Window::setState redraws the frame both times.
struct DragState {
  Window& window;
  explicit DragState(Window& w) : window(w) { window.setState(State::Dragging, true); }
  ~DragState() { window.setState(State::Dragging, false); }
};

}  // namespace

Window::Window(const Rect& bounds, std::string title, int number)
    : Group(bounds), title_(std::move(title)), number_(number) {
  options |= Option::Selectable | Option::TopSelect | Option::FirstClick | Option::Tileable |
             Option::Shadow;
  growMode = Grow::All | Grow::Relative;
  eventMask |= Ev::Broadcast;
  frame_ = insert(std::make_unique<Frame>(extent()));
}

void Window::setTitle(std::string title) {
  title_ = std::move(title);
  if (frame_) frame_->drawView();
}

// Keeps the end of a long title: LONGNAME.ASM in 8 columns becomes ...E.ASM. In 3 columns or fewer
// the dots would leave no room, so the bare end is given: ASM.
std::string Window::title(int maxWidth) const {
  if (maxWidth <= 0) return {};
  if (static_cast<int>(title_.size()) <= maxWidth) return title_;
  if (maxWidth <= 3) return title_.substr(title_.size() - maxWidth);
  return "..." + title_.substr(title_.size() - (maxWidth - 3));
}

Palette Window::palette() const {
  // Past the eight window entries: the source colours, the cyan and gray windows' all their
  // plain text.
  static constexpr char blue[] =
      "\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F\x40\x41\x42\x43\x44\x45\x46\x47\x48";
  static constexpr char cyan[] =
      "\x10\x11\x12\x13\x14\x15\x16\x17\x15\x15\x15\x15\x15\x15\x15\x15\x15";
  static constexpr char gray[] =
      "\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F\x1D\x1D\x1D\x1D\x1D\x1D\x1D\x1D\x1D";
  // Checks blue only; cyan and gray must be kept at the same 17 entries by hand, since a shorter
  // one would give ErrorAttribute for the last source colours.
  static_assert(sizeof blue - 1 == WindowColor::Syntax - 1 + SyntaxColorCount);
  switch (scheme) {
    case WindowScheme::Cyan:
      return Palette(cyan, sizeof cyan - 1);
    case WindowScheme::Gray:
      return Palette(gray, sizeof gray - 1);
    default:
      return Palette(blue, sizeof blue - 1);
  }
}

void Window::sizeLimits(Point& min, Point& max) const {
  View::sizeLimits(min, max);
  min = minSize;
}

// Worked out from the bounds, with no flag kept, so a window dragged to the owner's full size
// counts as zoomed too.
bool Window::zoomed() const {
  Point min, max;
  sizeLimits(min, max);
  return owner() && bounds() == Rect({0, 0}, max);
}

void Window::zoom() {
  if (!owner()) return;
  Point min, max;
  sizeLimits(min, max);
  if (!zoomed()) {
    zoomRect_ = bounds();
    locate({{0, 0}, max});
  } else if (!zoomRect_.empty()) {
    locate(zoomRect_);
  }
}

// A modal window only ends its modal run here and is not destroyed. Otherwise destroy comes last,
// and handleEvent touches no member after this returns.
void Window::close() {
  if (hasState(State::Modal)) {
    endModal(CmdCancel);
    return;
  }
  if (valid(CmdClose) && owner()) owner()->destroy(this);
}

void Window::setState(std::uint16_t flags, bool on) {
  Group::setState(flags, on);
  // The qualified call does not come back through this override, so the frame is redrawn once,
  // after Active is up to date.
  if (flags & State::Selected) Group::setState(State::Active, on);
  if ((flags & (State::Selected | State::Active | State::Dragging)) && frame_) frame_->drawView();
}

// Each step is worked out from the bounds and mouse position at the start, so after a drag past a
// limit and back the grabbed spot is under the mouse again. Without an owner getEvent yields only
// empty events and the loop would not end.
void Window::dragWithMouse(const Event& start, bool grow) {
  if (!owner()) return;
  DragState drag(*this);
  const Point grab = owner()->makeLocal(start.mouse.where);
  const Rect from = bounds();
  const Point limit = owner()->size();
  for (;;) {
    Event e;
    getEvent(e);
    if (e.what == Ev::MouseUp) break;
    if (e.what != Ev::MouseMove) continue;
    const Point d = owner()->makeLocal(e.mouse.where) - grab;
    Rect r = from;
    if (grow) {
      r.b = {std::min(from.b.x + d.x, limit.x), std::min(from.b.y + d.y, limit.y)};
    } else {
      // Two columns and the top row stay within the owner: a window 20 wide in an owner of 80 by
      // 23 gets x from -18 to 78 and y from 0 to 22.
      const int x = std::clamp(from.a.x + d.x, 2 - from.width(), std::max(0, limit.x - 2));
      const int y = std::clamp(from.a.y + d.y, 0, std::max(0, limit.y - 1));
      r = from.moved(x - from.a.x, y - from.a.y);
    }
    locate(r);
  }
}

void Window::dragWithKeyboard() {
  if (!owner() || !(flags & (WindowFlag::Move | WindowFlag::Grow))) return;
  DragState drag(*this);
  // Serves only Escape; unlike the mouse loop, each arrow key starts from the current bounds.
  const Rect saved = bounds();
  const Point limit = owner()->size();
  for (;;) {
    Event e;
    getEvent(e);
    if (e.what != Ev::KeyDown) continue;
    const KeyCode k = e.key.code;
    if (k == Key::Enter) return;
    if (k == Key::Escape) {
      locate(saved);
      return;
    }
    Rect r = bounds();
    const bool resize = Modifiers(k) == Key::ShiftBit && (flags & WindowFlag::Grow);
    const bool move = Modifiers(k) == 0 && (flags & WindowFlag::Move);
    Point d;
    switch (BaseKey(k)) {
      case Key::Left:
        d = {-1, 0};
        break;
      case Key::Right:
        d = {1, 0};
        break;
      case Key::Up:
        d = {0, -1};
        break;
      case Key::Down:
        d = {0, 1};
        break;
      default:
        continue;
    }
    if (resize) {
      r.b = {std::min(r.b.x + d.x, limit.x), std::min(r.b.y + d.y, limit.y)};
    } else if (move) {
      const int x = std::clamp(r.a.x + d.x, 2 - r.width(), std::max(0, limit.x - 2));
      const int y = std::clamp(r.a.y + d.y, 0, std::max(0, limit.y - 1));
      r = r.moved(x - r.a.x, y - r.a.y);
    }
    locate(r);
  }
}

void Window::handleEvent(Event& event) {
  Group::handleEvent(event);
  // A command without a source is taken by whichever window gets it, one with a source only by
  // that window.
  auto forMe = [&] { return !event.message.source || event.message.source == this; };
  if (event.what == Ev::Command) {
    switch (event.message.command) {
      case CmdResize:
        if (forMe() && (flags & (WindowFlag::Move | WindowFlag::Grow))) {
          event.clear();
          dragWithKeyboard();
        }
        break;
      case CmdClose:
        if (forMe() && (flags & WindowFlag::Close)) {
          event.clear();
          close();
        }
        break;
      case CmdZoom:
        if (forMe() && (flags & WindowFlag::Zoom)) {
          event.clear();
          zoom();
        }
        break;
      default:
        break;
    }
  } else if (event.what == Ev::KeyDown) {
    if (event.key.code == Key::Tab) {
      selectNext(true);
      event.clear();
    } else if (event.key.code == Shift(Key::Tab)) {
      selectNext(false);
      event.clear();
    }
  } else if (event.isBroadcast(CmdSelectWindowNumber)) {
    if (number_ > 0 && event.message.number == number_ && (options & Option::Selectable)) {
      select();
      event.clear();
    }
  }
}

}  // namespace varnel
