/*
 * Finds a view's place, exposure and colours by walking the chain of owners up to the screen.
 * Drawing requests go through drawArea, which has drawContext build a clipped context and hands it
 * to the virtual draw. Changes of state go through setState, which redraws, keeps the owner's
 * current view up to date and broadcasts focus changes. The enabled commands are one set shared by
 * all views, with a flag that takeCommandSetChanged reads and clears.
 */
#include "ui/core/view.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

#include "platform/heap_budget.h"
#include "ui/core/group.h"

namespace varnel {

namespace {

// A view made with new lies behind the charge for its bytes, which ends with it.
struct alignas(std::max_align_t) ChargedBlock {
  BudgetCharge charge;
};

struct CommandState {
  CommandSet enabled = CommandSet::all();
  bool changed = false;
};

CommandState& Commands() {
  static CommandState state;
  return state;
}

}  // namespace

// The strips do not overlap, as the right one takes the corner: bounds (10,5)-(30,15) give
// (30,6)-(32,16) and (12,15)-(30,16).
std::array<Rect, 2> ShadowRects(const Rect& b) {
  return {Rect(b.b.x, b.a.y + 1, b.b.x + 2, b.b.y + 1), Rect(b.a.x + 2, b.b.y, b.b.x, b.b.y + 1)};
}

View::View(const Rect& bounds) : bounds_(bounds) {}

// The header's alignment makes its size a multiple of that alignment, so the view placed right
// behind it is aligned too.
void* View::operator new(std::size_t size) {
  auto* block = static_cast<ChargedBlock*>(::operator new(sizeof(ChargedBlock) + size));
  new (block) ChargedBlock{BudgetCharge(size)};
  return block + 1;
}

// Must get a pointer made by the operator above, as it steps back over the header to end the
// charge and free the block.
void View::operator delete(void* pointer) noexcept {
  ChargedBlock* block = static_cast<ChargedBlock*>(pointer) - 1;
  block->~ChargedBlock();
  ::operator delete(block);
}

Rect View::footprint() const {
  if (!(options & Option::Shadow)) return bounds_;
  return {bounds_.a, bounds_.b + Point{2, 1}};
}

View::~View() {
  if (owner_) owner_->detach(this);
}

void View::changeBounds(const Rect& bounds) {
  setBounds(bounds);
}

void View::sizeLimits(Point& min, Point& max) const {
  min = {0, 0};
  max = owner_ ? owner_->size() : Point{0x7FFF, 0x7FFF};
}

// Only the size is clamped; the top-left corner stays as given. A minimum above the maximum wins,
// which also keeps std::clamp's limits in order: a minimum width of 16 in an owner 10 wide gives
// 16.
void View::locate(Rect bounds) {
  Point min, max;
  sizeLimits(min, max);
  const int w = std::clamp(bounds.width(), min.x, std::max(min.x, max.x));
  const int h = std::clamp(bounds.height(), min.y, std::max(min.y, max.y));
  bounds.b = {bounds.a.x + w, bounds.a.y + h};
  if (bounds == bounds_) return;
  // Taken before the bounds change; the owner redraws this area afterwards, so that what the view
  // uncovered is painted.
  const Rect old = footprint();
  changeBounds(bounds);
  if (owner_ && visible()) {
    owner_->drawArea(old);
    drawShown();
  }
}

Point View::makeGlobal(Point local) const {
  for (const View* v = this; v; v = v->owner_) local = local + v->origin();
  return local;
}

Point View::makeLocal(Point global) const {
  return global - makeGlobal({0, 0});
}

bool View::containsMouse(const Event& event) const {
  return extent().contains(makeLocal(event.mouse.where));
}

void View::setState(std::uint16_t flags, bool on) {
  const std::uint16_t before = state_;
  state_ = on ? state_ | flags : state_ & ~flags;
  if (state_ == before) return;
  if ((flags & State::Visible) && owner_) {
    if (on) {
      drawShown();
      if ((options & Option::Selectable) && !owner_->current()) owner_->setCurrent(this);
    } else {
      // Visible is already off here, so the owner paints what lay behind the view and its shadow.
      owner_->drawArea(footprint());
      if (owner_->current() == this) owner_->setCurrent(owner_->frontmostSelectable());
    }
  }
  // Goes through the virtual setState, so overrides see Focused as a change of its own, and that
  // inner call sends the broadcast below.
  if ((flags & State::Selected) && owner_ && owner_->focused()) setState(State::Focused, on);
  if ((flags & State::Focused) && owner_) {
    Message(owner_, Ev::Broadcast, {on ? CmdReceivedFocus : CmdReleasedFocus, this});
  }
}

void View::select() {
  if (!(options & Option::Selectable) || !owner_) return;
  if (options & Option::TopSelect) owner_->bringToFront(this);
  owner_->setCurrent(this);
}

bool View::exposed() const {
  for (const View* v = this; v; v = v->owner_)
    if (!v->visible()) return false;
  return screen() != nullptr;
}

void View::draw(DrawContext& dc) {
  dc.fill(extent(), ' ', mapColor(1));
}

DrawContext View::drawContext() const {
  Screen* s = screen();
  if (!s || !exposed()) return {};
  const Point g = makeGlobal({0, 0});
  Rect clip{g, g + size()};
  auto covered = std::make_shared<std::vector<Rect>>();
  auto shaded = std::make_shared<std::vector<Rect>>();
  const View* v = this;
  // Each turn goes up one level: the clip shrinks to the owner, and siblings listed before the
  // view's own branch, which lie in front, add what they cover. So a window in front also hides
  // the controls of one behind it.
  for (const Group* o = owner_; o; v = o, o = o->owner_) {
    const Point og = o->makeGlobal({0, 0});
    clip = clip.intersected({og, og + o->size()});
    for (const View* sibling : o->children()) {
      if (sibling == v) break;
      if (!sibling->visible()) continue;
      const Rect r = sibling->bounds().moved(og);
      if (r.intersects(clip)) covered->push_back(r);
      if (!(sibling->options & Option::Shadow)) continue;
      for (const Rect& strip : ShadowRects(sibling->bounds()))
        if (strip.moved(og).intersects(clip)) shaded->push_back(strip.moved(og));
    }
  }
  return DrawContext(s, g, clip, std::move(covered), shaded->empty() ? nullptr : shaded);
}

void View::drawView() {
  drawArea(extent());
}

// A view's own context ends at its bounds, so the owner has to draw the shadow outside them.
void View::drawShown() {
  if (owner_ && (options & Option::Shadow))
    owner_->drawArea(footprint());
  else
    drawView();
}

void View::drawArea(const Rect& area) {
  DrawContext dc = drawContext().restricted(area);
  if (!dc.drawsNothing()) draw(dc);
}

void View::flush() {
  if (owner_) owner_->flush();
}

void View::writeText(int x, int y, std::string_view text, std::uint8_t color) {
  DrawContext dc = drawContext();
  dc.text(x, y, text, mapColor(color));
  flush();
}

// Each palette's result is the index for the next one up. Colour 6 in a blue window gives 0x0D,
// and entry 13 of ApplicationPalette is 0x1E, yellow on blue.
std::uint8_t View::mapColor(std::uint8_t color) const {
  for (const View* v = this; v; v = v->owner_) {
    const Palette p = v->palette();
    if (p.empty()) continue;
    if (color == 0 || color > p.size()) return ErrorAttribute;
    color = static_cast<std::uint8_t>(p[color - 1]);
  }
  return color;
}

void View::handleEvent(Event& event) {
  if (event.what != Ev::MouseDown) return;
  if ((options & Option::Selectable) && !hasState(State::Selected) && !hasState(State::Disabled)) {
    select();
    if (!(options & Option::FirstClick)) event.clear();
  }
}

void View::getEvent(Event& event) {
  if (owner_)
    owner_->getEvent(event);
  else
    event.clear();
}

void View::putEvent(const Event& event) {
  if (owner_) owner_->putEvent(event);
}

Command View::execute() {
  return CmdCancel;
}

// The search begins at the owner, so the view's own Modal flag is not looked at. With no modal
// owner the command is dropped.
void View::endModal(Command command) {
  for (View* v = owner_; v; v = v->owner_) {
    if (v->hasState(State::Modal)) {
      v->endModal(command);
      return;
    }
  }
}

bool View::valid(Command) {
  return true;
}

Screen* View::screen() const {
  return owner_ ? owner_->screen() : nullptr;
}

bool View::commandEnabled(Command c) {
  return Commands().enabled.has(c);
}

void View::enableCommand(Command c) {
  if (commandEnabled(c)) return;
  Commands().enabled.add(c);
  Commands().changed = true;
}

void View::disableCommand(Command c) {
  if (!commandEnabled(c)) return;
  Commands().enabled.remove(c);
  Commands().changed = true;
}

void View::enableCommands(std::initializer_list<Command> cs) {
  for (Command c : cs) enableCommand(c);
}

void View::disableCommands(std::initializer_list<Command> cs) {
  for (Command c : cs) disableCommand(c);
}

const CommandSet& View::enabledCommands() {
  return Commands().enabled;
}

// An equal set leaves the changed flag alone, so no needless broadcast follows.
void View::setEnabledCommands(const CommandSet& set) {
  if (Commands().enabled == set) return;
  Commands().enabled = set;
  Commands().changed = true;
}

bool View::takeCommandSetChanged() {
  return std::exchange(Commands().changed, false);
}

bool Message(View* receiver, std::uint16_t what, MessageEvent message) {
  if (!receiver) return false;
  Event event;
  event.what = what;
  event.message = message;
  receiver->handleEvent(event);
  return event.what == Ev::Nothing;
}

}  // namespace varnel
