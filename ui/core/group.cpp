/*
 * Keeps subviews in children_, front to back, and routes drawing, resizing, state changes and
 * events through that list. Views the group must delete are also in owned_; a borrowed view is in
 * children_ alone. Views enter through attach() and leave through remove(), which also sees that
 * current_ does not point at a view that has gone. For a modal run, execView() sets the view up
 * and its execute() loops over getEvent() and handleEvent() until endModal() stores a command that
 * valid() accepts. Destroyed views wait in one program-wide list for collectGarbage().
 */
#include "ui/core/group.h"

#include <algorithm>

namespace varnel {

namespace {

int modalRuns = 0;

// Holds destroyed views until collectGarbage(), so a view can be destroyed from within its own
// event handler and that handler can still return.
std::vector<std::unique_ptr<View>>& Graveyard() {
  static std::vector<std::unique_ptr<View>> views;
  return views;
}

// With Relative the edges scale with the owner: an edge at 20 in an owner 80 wide goes to 10 when
// the owner shrinks to 40. Otherwise each flagged edge shifts by the change in size, so HiX alone
// widens the view and LoX with HiX moves it.
Rect GrownBounds(const View& v, Rect r, Point oldSize, Point newSize) {
  if (v.growMode & Grow::Relative) {
    // An old size of 0 would divide by zero; the edge then stays as it is.
    auto scale = [](int value, int from, int to) { return from > 0 ? value * to / from : value; };
    r = {scale(r.a.x, oldSize.x, newSize.x), scale(r.a.y, oldSize.y, newSize.y),
         scale(r.b.x, oldSize.x, newSize.x), scale(r.b.y, oldSize.y, newSize.y)};
  } else {
    const Point d = newSize - oldSize;
    if (v.growMode & Grow::LoX) r.a.x += d.x;
    if (v.growMode & Grow::LoY) r.a.y += d.y;
    if (v.growMode & Grow::HiX) r.b.x += d.x;
    if (v.growMode & Grow::HiY) r.b.y += d.y;
  }
  Point min, max;
  v.sizeLimits(min, max);
  // The size limits move the right and bottom edges only. std::clamp needs its low bound not above
  // the high one, so the minimum wins if the two conflict.
  r.b.x = r.a.x + std::clamp(r.width(), min.x, std::max(min.x, max.x));
  r.b.y = r.a.y + std::clamp(r.height(), min.y, std::max(min.y, max.y));
  return r;
}

// A modal view does not grow with its owner but stays on screen: moved inside it, its top-left
// corner first where it is larger. Its size is kept (the owner cuts what does not fit), so
// nothing inside it moves.
Rect KeptInside(const Rect& r, Point size) {
  // A view 30 wide at x = 60 goes to 50 in an owner 80 wide, and to 0 in an owner 20 wide.
  const int x = std::clamp(r.a.x, 0, std::max(size.x - r.width(), 0));
  const int y = std::clamp(r.a.y, 0, std::max(size.y - r.height(), 0));
  return r.moved(x - r.a.x, y - r.a.y);
}

bool Selectable(const View* v) {
  return v->visible() && (v->options & Option::Selectable) && !v->hasState(State::Disabled);
}

}  // namespace

Group::Group(const Rect& bounds) : View(bounds) {
  eventMask |= Ev::Broadcast;
}

// All links are cut before owned_ deletes its views, so none of them names this group as owner
// while it dies. Borrowed views live on without an owner.
Group::~Group() {
  for (View* v : children_) v->owner_ = nullptr;
  children_.clear();
  current_ = nullptr;
  owned_.clear();
}

// --- Subviews

void Group::attach(View* view, View* before, bool owned) {
  // Centred, but never with the top-left corner (title, close box) outside the owner.
  if (view->options & Option::CenterX) {
    const int x = std::max((width() - view->width()) / 2, 0);
    view->setBounds(view->bounds().moved(x - view->origin().x, 0));
  }
  if (view->options & Option::CenterY) {
    const int y = std::max((height() - view->height()) / 2, 0);
    view->setBounds(view->bounds().moved(0, y - view->origin().y));
  }
  // A null `before` is not in the list, so find() gives end() and the view goes to the back.
  children_.insert(std::find(children_.begin(), children_.end(), before), view);
  view->owner_ = this;
  view->growBase_.reset();  // its bounds are this group's from now on
  if (owned) owned_.emplace_back(view);
  if (!view->visible()) return;
  view->drawShown();
  if (Selectable(view) && (!current_ || (view->options & Option::TopSelect))) setCurrent(view);
}

// Only unlinks the view: it stays in owned_ and gets no state change. Those are left to remove().
void Group::detach(View* view) {
  auto it = std::find(children_.begin(), children_.end(), view);
  if (it == children_.end()) return;
  children_.erase(it);
  view->owner_ = nullptr;
  if (current_ == view) current_ = nullptr;
}

// Here a null `before` means the front, whereas attach() takes null as the back.
void Group::insertOwned(std::unique_ptr<View> view, View* before) {
  if (!view) return;
  if (!before && !children_.empty()) before = children_.front();
  attach(view.release(), before, true);
}

View* Group::insertBefore(std::unique_ptr<View> view, View* target) {
  View* raw = view.get();
  if (!raw) return nullptr;
  attach(view.release(), contains(target) ? target : nullptr, true);
  return raw;
}

void Group::placeBefore(View* view, View* target) {
  if (view == target || !contains(view)) return;
  if (target && !contains(target)) return;
  // The erase invalidates iterators, so the target is looked up afterwards.
  children_.erase(std::find(children_.begin(), children_.end(), view));
  children_.insert(std::find(children_.begin(), children_.end(), target), view);
  if (view->visible()) drawArea(view->footprint());
}

void Group::insertBorrowed(View& view) {
  attach(&view, children_.empty() ? nullptr : children_.front(), false);
}

// The order matters: the view loses the selection while still a child, its area is noted before it
// is unlinked, and the redraw and the choice of a new current view come after, when it can no
// longer take part. A borrowed view gives null.
std::unique_ptr<View> Group::remove(View* view) {
  if (!view || !contains(view)) return nullptr;
  const bool wasCurrent = current_ == view;
  if (wasCurrent) setCurrent(nullptr);
  const Rect area = view->footprint();
  const bool wasVisible = view->visible();
  detach(view);
  if (view->hasState(State::Active)) view->setState(State::Active, false);
  if (wasVisible) drawArea(area);
  if (wasCurrent) setCurrent(frontmostSelectable());
  auto it = std::find_if(owned_.begin(), owned_.end(),
                         [view](const std::unique_ptr<View>& p) { return p.get() == view; });
  if (it == owned_.end()) return nullptr;
  std::unique_ptr<View> out = std::move(*it);
  owned_.erase(it);
  return out;
}

// A borrowed view is only taken out, since remove() returns nothing to delete.
void Group::destroy(View* view) {
  if (auto owned = remove(view)) Graveyard().push_back(std::move(owned));
}

void Group::collectGarbage() {
  Graveyard().clear();
}

int Group::modalDepth() {
  return modalRuns;
}

void Group::setCurrent(View* view) {
  if (view && !contains(view)) return;
  if (current_ == view) return;
  View* old = current_;
  // While the old view hears of its loss no view is current; the new one is already current when
  // it hears of its gain.
  current_ = nullptr;
  if (old) old->setState(State::Selected, false);
  current_ = view;
  if (view) view->setState(State::Selected, true);
}

std::vector<View*> Group::tabOrder() const {
  return {children_.rbegin(), children_.rend()};
}

View* Group::findNext(bool forwards) const {
  std::vector<View*> order = tabOrder();
  if (!forwards) std::reverse(order.begin(), order.end());
  if (order.empty()) return nullptr;
  auto start = std::find(order.begin(), order.end(), current_);
  const std::size_t n = order.size();
  // With no current view the search starts from the last index, so the first step looks at index
  // 0. The last step returns to the start, so a sole selectable view finds itself.
  const std::size_t from = start == order.end() ? n - 1 : start - order.begin();
  for (std::size_t step = 1; step <= n; ++step) {
    View* v = order[(from + step) % n];
    if (Selectable(v)) return v;
  }
  return nullptr;
}

View* Group::frontmostSelectable() const {
  for (View* v : children_)
    if (Selectable(v)) return v;
  return nullptr;
}

void Group::selectNext(bool forwards) {
  if (View* next = findNext(forwards)) next->select();
}

void Group::bringToFront(View* view) {
  if (children_.empty() || children_.front() == view) return;
  placeBefore(view, children_.front());
}

bool Group::contains(const View* view) const {
  return std::find(children_.begin(), children_.end(), view) != children_.end();
}

// --- Drawing and geometry

void Group::drawBackground(DrawContext&) {}

void Group::draw(DrawContext& dc) {
  drawBackground(dc);
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    View* v = *it;
    if (!v->visible()) continue;
    DrawContext sub = dc.sub(v->bounds());
    if (!sub.drawsNothing()) v->draw(sub);
    // The shadow falls after its own view and before those in front, so it darkens only what lies
    // behind.
    if (v->options & Option::Shadow)
      for (const Rect& strip : ShadowRects(v->bounds())) dc.shade(strip);
  }
}

void Group::changeBounds(const Rect& bounds) {
  const Point oldSize = size();
  setBounds(bounds);
  if (oldSize == size()) return;
  // Each view grows from the bounds it had when they were last set otherwise, not from the
  // last grown ones: shrinking the owner (even to nothing) and growing it again brings every
  // view back where it was.
  for (View* v : children_) {
    auto& base = v->growBase_;
    // Bounds that differ from the last grown ones were set by someone else and become the new
    // base. A relative edge at 25 in an owner of 80 becomes 12 at 40 and, from the base, 25 again
    // at 80; scaling the 12 would give 24.
    if (!base || v->bounds() != base->grown) base = View::GrowBase{v->bounds(), oldSize, {}};
    v->changeBounds(v->hasState(State::Modal)
                        ? KeptInside(base->bounds, size())
                        : GrownBounds(*v, base->bounds, base->ownerSize, size()));
    base->grown = v->bounds();
  }
}

// Active and Dragging reach all subviews, Focused only the current one.
void Group::setState(std::uint16_t flags, bool on) {
  View::setState(flags, on);
  if (flags & (State::Active | State::Dragging))
    for (View* v : children_) v->setState(flags & (State::Active | State::Dragging), on);
  if ((flags & State::Focused) && current_) current_->setState(State::Focused, on);
}

// --- Events

void Group::deliver(View* view, Event& event) {
  // A consumed event stops here, so the loops in handleEvent() need not check for it.
  if (!view || event.what == Ev::Nothing) return;
  // Disabled views still get broadcasts.
  if (view->hasState(State::Disabled) && (event.what & (Ev::Mouse | Ev::Focused))) return;
  if (!(view->eventMask & event.what)) return;
  view->handleEvent(event);
}

void Group::handleEvent(Event& event) {
  View::handleEvent(event);
  if (event.what == Ev::Nothing) return;
  // Handlers may insert or remove subviews, so the loops run over a copy and check that a view is
  // still a child before using it.
  const std::vector<View*> snapshot = children_;
  auto alive = [this](View* v) { return contains(v); };
  if (event.what & Ev::Focused) {
    for (View* v : snapshot)
      if ((v->options & Option::PreProcess) && alive(v)) deliver(v, event);
    if (current_) deliver(current_, event);
    for (View* v : snapshot)
      if ((v->options & Option::PostProcess) && alive(v)) deliver(v, event);
  } else if (event.what & Ev::Mouse) {
    for (View* v : snapshot) {
      if (v->visible() && v->containsMouse(event)) {
        deliver(v, event);
        // The frontmost visible view under the mouse ends the search even if it ignores the event;
        // views behind it do not get it.
        break;
      }
    }
  } else if (event.what & Ev::Broadcast) {
    for (View* v : snapshot) {
      if (!alive(v)) continue;
      // Each view gets its own copy, so changes to it do not reach the next view. Only clearing it
      // counts: that ends the broadcast.
      Event copy = event;
      deliver(v, copy);
      if (copy.what == Ev::Nothing) {
        event = copy;
        return;
      }
    }
  }
}

void Group::eventError(Event& event) {
  if (owner()) owner()->eventError(event);
}

// An endState_ of 0 means the loop goes on, so command 0 cannot end a run. If valid() refuses the
// command, the loop starts again.
Command Group::execute() {
  do {
    endState_ = 0;
    do {
      Event event;
      getEvent(event);
      handleEvent(event);
      if (event.what != Ev::Nothing) eventError(event);
    } while (endState_ == 0);
  } while (!valid(endState_));
  return endState_;
}

void Group::endModal(Command command) {
  if (hasState(State::Modal))
    endState_ = command;
  else
    View::endModal(command);
}

Command Group::execView(View& view) {
  const bool borrowed = view.owner() != this;
  // A view that sits in another group is not run.
  if (borrowed && view.owner()) return CmdCancel;
  View* const savedCurrent = current_;
  const std::uint16_t savedOptions = view.options;
  // Undoes the set-up on return and on an exception alike. The old current view comes last,
  // because remove() picks a new one itself, and only if it is still a child.
  struct Restore {
    Group& group;
    View& view;
    View* savedCurrent;
    std::uint16_t savedOptions;
    bool borrowed;
    ~Restore() {
      --modalRuns;
      view.setState(State::Modal, false);
      view.options = savedOptions;
      if (borrowed) group.remove(&view);
      if (savedCurrent && group.contains(savedCurrent)) group.setCurrent(savedCurrent);
    }
  } restore{*this, view, savedCurrent, savedOptions, borrowed};
  ++modalRuns;
  // Lets a view that is not selectable become current for the run.
  view.options |= Option::Selectable;
  if (borrowed) insertBorrowed(view);
  view.select();
  setCurrent(&view);
  view.setState(State::Modal, true);
  return view.execute();
}

bool Group::valid(Command command) {
  // Stops at the first refusal; the copy allows a view to change the list while it is asked.
  for (View* v : std::vector<View*>(children_))
    if (contains(v) && !v->valid(command)) return false;
  return true;
}

}  // namespace varnel
