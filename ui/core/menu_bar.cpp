/*
 * Draws a row of menu titles and, once one is opened, runs an event loop of its own until an item
 * is chosen or the menus close. handleEvent() finds the title or hot key and calls runMenu(),
 * which keeps the shown title in selected_ and its pull-down box in an OpenBox. The box is lent to
 * the bar's owner for display, while the loop here reads keys and mouse and tells the box what to
 * select. The chosen command is returned and posted as a new event after the box has gone.
 */
#include "ui/core/menu_bar.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "ui/core/group.h"
#include "ui/core/hot_text.h"
#include "ui/core/menu_box.h"
#include "ui/core/palette.h"

namespace varnel {

namespace {

int TitleWithHotLetter(const Menu& menu, std::uint8_t letter) {
  // HotLetter() gives 0 for a text without a hot letter, so 0 would match such a title.
  if (letter == 0) return -1;
  for (std::size_t i = 0; i < menu.items.size(); ++i)
    if (HotLetter(menu.items[i].text) == letter) return static_cast<int>(i);
  return -1;
}

// The pull-down box of one menu-bar session, kept on the bar's owner while it is open.
class OpenBox {
 public:
  explicit OpenBox(MenuBar& bar) : bar_(bar) {}
  ~OpenBox() { close(); }

  MenuBox* box() const { return box_.get(); }

  void open(int title, bool selectFirst) {
    close();
    const MenuItem& item = bar_.menu().items[title];
    // A title without a submenu leaves no box; runMenu() then takes Enter as choosing the title
    // itself.
    if (!item.submenu || !bar_.owner()) return;
    const Point size = MenuBox::sizeFor(*item.submenu);
    const int limit = bar_.owner()->width();
    // Shifts the box left to fit: at column 70, 20 wide in an owner of 80, it starts at 60. A box
    // wider than the owner starts at 0.
    const int x = std::max(0, std::min(bar_.origin().x + bar_.titleX(title), limit - size.x));
    box_ = std::make_unique<MenuBox>(Point{x, bar_.bounds().b.y}, *item.submenu);
    if (selectFirst) box_->selectFirst();
    bar_.owner()->insertBorrowed(*box_);
  }

  void close() {
    // The owner holds only a plain pointer, so the box must leave it before it is deleted.
    if (box_ && box_->owner()) box_->owner()->remove(box_.get());
    box_.reset();
  }

 private:
  MenuBar& bar_;
  std::unique_ptr<MenuBox> box_;
};

}  // namespace

// The charge is counted from menu_, as the parameter has been moved from by then; menu_ must
// therefore stay declared before menuCharge_. PreProcess lets the bar see keys before the current
// view does.
MenuBar::MenuBar(const Rect& bounds, Menu menu)
    : View(bounds), menu_(std::move(menu)), menuCharge_(MenuBytes(menu_)) {
  options |= Option::PreProcess;
  growMode = Grow::HiX;
  eventMask |= Ev::Broadcast;
}

// Each title takes its text and a blank on either side: after "~F~ile", 4 columns wide, the next
// title starts at 6.
int MenuBar::titleX(int index) const {
  int x = 0;
  for (int i = 0; i < index && i < static_cast<int>(menu_.items.size()); ++i)
    x += HotTextWidth(menu_.items[i].text) + 2;
  return x;
}

int MenuBar::titleAt(int x) const {
  for (int i = 0; i < static_cast<int>(menu_.items.size()); ++i) {
    const int left = titleX(i);
    if (x >= left && x < left + HotTextWidth(menu_.items[i].text) + 2) return i;
  }
  return -1;
}

void MenuBar::draw(DrawContext& dc) {
  dc.fill(extent(), ' ', mapColor(AppColor::MenuNormal));
  for (int i = 0; i < static_cast<int>(menu_.items.size()); ++i) {
    const MenuItem& item = menu_.items[i];
    const auto [text, hot] = MenuItemColors(*this, i == selected_, item.enabled());
    const int x = titleX(i);
    dc.put(x, 0, ' ', text);
    const int end = dc.hotText(x + 1, 0, item.text, text, hot);
    dc.put(end, 0, ' ', text);
  }
}

Command MenuBar::runMenu(int index, bool byMouse) {
  const int n = static_cast<int>(menu_.items.size());
  // Beyond this point n is above 0, which the wrap-around with % n relies on.
  if (n == 0 || index < 0 || index >= n) return 0;
  // Declared before the box and so destroyed after it: the box closes first, then the bar is
  // redrawn with no title open, however the loop is left.
  struct Session {
    MenuBar& bar;
    ~Session() {
      bar.selected_ = -1;
      bar.drawView();
    }
  } session{*this};
  OpenBox box(*this);
  auto show = [&](int title, bool selectFirst) {
    selected_ = title;
    drawView();
    box.open(title, selectFirst);
  };
  // Gives nothing for a disabled item, which keeps the menu open.
  auto choose = [&](int item) -> std::optional<Command> {
    const MenuItem& chosen = box.box()->menu().items[item];
    if (!chosen.enabled()) return std::nullopt;
    return chosen.command;
  };
  show(index, !byMouse);
  for (;;) {
    Event e;
    getEvent(e);
    if (e.what == Ev::KeyDown) {
      const KeyCode k = e.key.code;
      if (k == Key::Escape) return 0;
      if (k == Key::Left || k == Key::Right) {
        // Left adds n - 1 in place of subtracting 1, so the value stays positive: with 5 titles, 0
        // goes to 4.
        show((selected_ + (k == Key::Left ? n - 1 : 1)) % n, true);
      } else if (box.box() && (k == Key::Up || k == Key::Down)) {
        box.box()->move(k == Key::Up ? -1 : 1);
      } else if (box.box() && k == Key::Home) {
        box.box()->selectFirst();
      } else if (box.box() && k == Key::End) {
        box.box()->selectLast();
      } else if (k == Key::Enter) {
        if (!box.box()) return menu_.items[selected_].command;
        if (box.box()->selected() >= 0)
          if (auto c = choose(box.box()->selected())) return *c;
      } else {
        // Alt and a title's letter come first, then the letters of the open box, with or without
        // Alt, and last the hot keys of all menus.
        bool alt = false;
        const std::uint8_t letter = HotLetterOfKey(k, &alt);
        const int title = alt ? TitleWithHotLetter(menu_, letter) : -1;
        if (title >= 0) {
          show(title, true);
        } else if (const int item = box.box() ? box.box()->itemWithHotLetter(letter) : -1;
                   item >= 0) {
          box.box()->select(item);
          if (auto c = choose(item)) return *c;
        } else if (const MenuItem* hot = FindHotKey(menu_, k)) {
          // Hot keys work with a menu open too: it closes and the item is chosen.
          if (hot->enabled()) return hot->command;
        }
      }
    } else if (e.what == Ev::Command) {
      return e.message.command;  // a status-line key: the menu closes and it goes on
    } else if (e.is(Ev::MouseDown | Ev::MouseMove | Ev::MouseUp)) {
      const Point p = makeLocal(e.mouse.where);
      MenuBox* b = box.box();
      if (extent().contains(p)) {
        const int title = titleAt(p.x);
        // A press on the open title or on the bare part of the bar closes the menus.
        if (e.what == Ev::MouseDown && (title < 0 || title == selected_)) return 0;
        if (title >= 0 && title != selected_) show(title, false);
      } else if (b && b->containsMouse(e)) {
        const int item = b->itemAtRow(e.mouse.where.y);
        if (item >= 0) b->select(item);
        // Only the release chooses; a press or move just highlights. So one drag from a title down
        // to an item picks it.
        if (e.what == Ev::MouseUp && item >= 0)
          if (auto c = choose(item)) return *c;
      } else if (e.what == Ev::MouseDown) {
        return 0;
      }
    }
  }
}

void MenuBar::handleEvent(Event& event) {
  View::handleEvent(event);
  Command chosen = 0;
  if (event.what == Ev::KeyDown) {
    bool alt = false;
    const std::uint8_t letter = HotLetterOfKey(event.key.code, &alt);
    const int title = alt ? TitleWithHotLetter(menu_, letter) : -1;
    if (title >= 0) {
      // Cleared before the menu runs, since runMenu() fetches its own events and this one is used
      // up.
      event.clear();
      chosen = runMenu(title, false);
    } else if (const MenuItem* item = FindHotKey(menu_, event.key.code)) {
      // The key is consumed even if its item is disabled, so no other view gets it.
      event.clear();
      if (item->enabled()) chosen = item->command;
    }
  } else if (event.isCommand(CmdMenu)) {
    event.clear();
    chosen = runMenu(0, false);
  } else if (event.what == Ev::MouseDown && containsMouse(event)) {
    const int title = titleAt(makeLocal(event.mouse.where).x);
    event.clear();
    if (title >= 0) chosen = runMenu(title, true);
  } else if (event.isBroadcast(CmdCommandSetChanged)) {
    // Enabled and disabled titles differ in colour.
    drawView();
  }
  // 0 means that nothing was chosen.
  if (chosen != 0) putEvent(Event::command(chosen));
}

}  // namespace varnel
