// Menus as data: items with a text (a tilde pair marks the hot letter), a command, a hot key
// with the text shown for it, or a pull-down menu; an item with an empty text is a separator.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/core/commands.h"
#include "ui/core/keys.h"

namespace varnel {

struct MenuItem;

struct Menu {
  std::vector<MenuItem> items;
};

struct MenuItem {
  std::string text;
  Command command = 0;
  KeyCode key = Key::None;  // works from anywhere while the menus are closed
  std::string keyText;      // shown at the right, e.g. "Alt-X"
  std::uint16_t helpContext = 0;
  std::shared_ptr<Menu> submenu;

  bool isSeparator() const { return text.empty(); }
  // Separators and items with a disabled command cannot be chosen.
  bool enabled() const;
};

MenuItem MenuCommand(std::string text, Command command, KeyCode key = Key::None,
                     std::string keyText = {}, std::uint16_t helpContext = 0);
MenuItem MenuSeparator();
MenuItem SubMenu(std::string text, std::vector<MenuItem> items, std::uint16_t helpContext = 0);

// What the menu's items take of the memory budget, submenus included.
std::size_t MenuBytes(const Menu& menu);

// The item, at any depth, whose hot key is `key` (enabled or not); null when none.
const MenuItem* FindHotKey(const Menu& menu, KeyCode key);

}  // namespace varnel
