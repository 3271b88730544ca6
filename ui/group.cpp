/*
 * Holds the child views of a group in one ordered list, front first, and keeps apart which of them
 * it must also delete. The insert methods pass through attach(), which links a view into
 * children_, sets its owner_ and, for owned views, stores it in owned_ too. Lookups walk children_
 * alone, so owned and borrowed views are treated alike there.
 */
#include "ui/group.h"

#include <algorithm>

namespace varnel {

namespace {

std::vector<std::unique_ptr<View>>& Graveyard() {
  static std::vector<std::unique_ptr<View>> views;
  return views;
}

Rect GrownBounds(const View& v, Point oldSize, Point newSize) {
  Rect r = v.bounds();
  const Point d = newSize - oldSize;
  if (v.growMode & Grow::Relative) {
    auto scale = [](int value, int from, int to) { return from > 0 ? value * to / from : value; };
    r = {scale(r.a.x, oldSize.x, newSize.x), scale(r.a.y, oldSize.y, newSize.y),
         scale(r.b.x, oldSize.x, newSize.x), scale(r.b.y, oldSize.y, newSize.y)};
  } else {
    if (v.growMode & Grow::LoX) r.a.x += d.x;
    if (v.growMode & Grow::LoY) r.a.y += d.y;
    if (v.growMode & Grow::HiX) r.b.x += d.x;
    if (v.growMode & Grow::HiY) r.b.y += d.y;
  }
  Point min, max;
  v.sizeLimits(min, max);
  r.b.x = r.a.x + std::max(min.x, std::min(r.width(), std::max(min.x, max.x)));
  r.b.y = r.a.y + std::max(min.y, std::min(r.height(), std::max(min.y, max.y)));
  return r;
}

}  // namespace

Group::Group(const Rect& bounds) : View(bounds) {}

Group::~Group() {
  // Borrowed views live on after the group and would otherwise keep a pointer to it. Owned views
  // are unlinked here too, before owned_.clear() deletes them, so none is destroyed while still
  // naming this group as its owner.
  for (View* v : children_) v->owner_ = nullptr;
  children_.clear();
  current_ = nullptr;
  owned_.clear();
}

void Group::attach(View* view, View* before, bool owned) {
  // A null `before`, or one that is not a child, gives end(), so the view goes to the back of the
  // list.
  auto at = std::find(children_.begin(), children_.end(), before);
  children_.insert(at, view);
  view->owner_ = this;
  if (owned) owned_.emplace_back(view);
}

void Group::detach(View* view) {
  auto it = std::find(children_.begin(), children_.end(), view);
  // A view that is not a child is left untouched, including its owner_, which may point to another
  // group.
  if (it == children_.end()) return;
  children_.erase(it);
  view->owner_ = nullptr;
  // current_ may not name a view that has left the list.
  if (current_ == view) current_ = nullptr;
}

void Group::insertOwned(std::unique_ptr<View> view, View* before) {
  if (!view) return;
  View* v = view.release();
  attach(v, before ? before : (children_.empty() ? nullptr : children_.front()), true);
  // attach() put it in front of `before`; with no `before` that is the front.
  if (!before) {
    children_.erase(std::find(children_.begin(), children_.end(), v));
    children_.insert(children_.begin(), v);
  }
  (void)0;
}

View* Group::insertBefore(std::unique_ptr<View> view, View* target) {
  // Taken before release() so that the caller gets a pointer to the view after the group has
  // become its owner.
  View* raw = view.get();
  if (!raw) return nullptr;
  attach(view.release(), target, true);
  return raw;
}

void Group::insertBorrowed(View& view) {
  // The caller keeps ownership, and the view must stay alive while it is a child: the destructor
  // writes to its owner_.
  attach(&view, children_.empty() ? nullptr : children_.front(), false);
}

std::unique_ptr<View> Group::remove(View*) {
  return nullptr;
}

void Group::destroy(View*) {}

void Group::setCurrent(View*) {}

View* Group::findNext(bool) const {
  return nullptr;
}

void Group::selectNext(bool) {}

void Group::bringToFront(View*) {}

void Group::sendToBack(View*) {}

bool Group::contains(const View* view) const {
  return std::find(children_.begin(), children_.end(), view) != children_.end();
}

View* Group::firstThat(const std::function<bool(View*)>& test) const {
  // Asks from front to back and stops at the first match, so `test` may not see every child. It
  // must not insert or remove children, which could invalidate the running iteration.
  for (View* v : children_)
    if (test(v)) return v;
  return nullptr;
}

void Group::draw(DrawContext&) {}
void Group::changeBounds(const Rect& bounds) {
  View::changeBounds(bounds);
  (void)GrownBounds;
}
void Group::setState(std::uint16_t flags, bool on) {
  View::setState(flags, on);
}
void Group::handleEvent(Event& event) {
  View::handleEvent(event);
}
Command Group::execute() {
  return CmdCancel;
}
void Group::endModal(Command command) {
  endState_ = command;
}
bool Group::valid(Command) {
  return true;
}
std::size_t Group::dataSize() const {
  return 0;
}
void Group::getData(void*) const {}
void Group::setData(const void*) {}
Command Group::execView(View&) {
  return CmdCancel;
}
void Group::collectGarbage() {
  Graveyard().clear();
}
void Group::drawBackground(DrawContext&) {}
void Group::eventError(Event&) {}
void Group::deliver(View*, Event&) {}
std::vector<View*> Group::tabOrder() const {
  return {};
}

}  // namespace varnel
