// A group: a view made of subviews in z-order. It draws them back to front, hands focused
// events to its current subview, mouse events to the subview under the mouse and broadcasts to
// all; it can run modally and pass a data record to its subviews.
#pragma once

#include <memory>
#include <vector>

#include "ui/core/view.h"

namespace varnel {

class Group : public View {
 public:
  explicit Group(const Rect& bounds);
  ~Group() override;

  // --- Subviews. children() runs front to back; insertion (tab) order is back to front.
  const std::vector<View*>& children() const { return children_; }
  // Puts the view, owned by the group, in front of all others; centres it as its options ask
  // and draws it. A visible selectable view becomes current if none is, or if it has
  // TopSelect (windows). Returns the view.
  template <class T>
  T* insert(std::unique_ptr<T> view) {
    T* raw = view.get();
    insertOwned(std::move(view), nullptr);
    return raw;
  }
  // The same, directly in front of `target`; a null target puts the view at the back.
  View* insertBefore(std::unique_ptr<View> view, View* target);
  // Inserts a view the group does not own (remove it before it dies).
  void insertBorrowed(View& view);
  // Takes the view out (the screen beneath is redrawn); returns it when the group owned it.
  std::unique_ptr<View> remove(View* view);
  // Takes the view out and deletes it later, between events of the outermost event loop.
  void destroy(View* view);

  View* current() const { return current_; }
  // Makes the view current (null: none); the old one loses the focus.
  void setCurrent(View* view);
  // The next (forwards: in tab order) selectable visible subview after the current one.
  View* findNext(bool forwards) const;
  void selectNext(bool forwards);
  // The selectable visible subview nearest the front (it becomes current when the current
  // one is hidden or removed).
  View* frontmostSelectable() const;
  // Moves a subview directly in front of `target` (null: to the back) and redraws it.
  void placeBefore(View* view, View* target);
  // Puts a subview in front of its siblings.
  void bringToFront(View* view);
  bool contains(const View* view) const;

  // --- View
  void draw(DrawContext& dc) override;
  void changeBounds(const Rect& bounds) override;
  void setState(std::uint16_t flags, bool on) override;
  void handleEvent(Event& event) override;
  Command execute() override;
  void endModal(Command command) override;
  bool valid(Command command) override;

  // Runs the view modally inside this group (inserted for the time if it is not already a
  // subview) and returns the ending command. Safe if the run is left by an exception.
  Command execView(View& view);
  // Deletes views given to destroy(); called by the event loop between events.
  static void collectGarbage();
  // How many execView runs are under way.
  static int modalDepth();

 protected:
  // Draws what lies behind the subviews (default: nothing).
  virtual void drawBackground(DrawContext& dc);
  // Called when an event reached no view (modal loops).
  virtual void eventError(Event& event);

 private:
  friend class View;

  void insertOwned(std::unique_ptr<View> view, View* before);
  void attach(View* view, View* before, bool owned);
  void detach(View* view);
  void deliver(View* view, Event& event);
  std::vector<View*> tabOrder() const;

  std::vector<View*> children_;
  std::vector<std::unique_ptr<View>> owned_;
  std::vector<std::unique_ptr<View>> doomed_;
  View* current_ = nullptr;
  Command endState_ = 0;
  bool ending_ = false;
};

}  // namespace varnel
