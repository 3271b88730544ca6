/*
 * Builds menu trees as plain values and walks them recursively through their submenus. Whether a
 * command item is enabled is not stored but asked of View each time, so greying follows the
 * command set without touching the tree.
 */
#include "ui/core/menu.h"

#include "ui/core/view.h"

namespace varnel {

bool MenuItem::enabled() const {
  if (isSeparator()) return false;
  return submenu != nullptr || View::commandEnabled(command);
}

MenuItem MenuCommand(std::string text, Command command, KeyCode key, std::string keyText,
                     std::uint16_t helpContext) {
  MenuItem item;
  item.text = std::move(text);
  item.command = command;
  item.key = key;
  item.keyText = std::move(keyText);
  item.helpContext = helpContext;
  return item;
}

MenuItem MenuSeparator() {
  return MenuItem{};
}

MenuItem SubMenu(std::string text, std::vector<MenuItem> items, std::uint16_t helpContext) {
  MenuItem item;
  item.text = std::move(text);
  item.helpContext = helpContext;
  // Copies of the item share this one Menu, so a change made through one copy shows in the others.
  item.submenu = std::make_shared<Menu>(Menu{std::move(items)});
  return item;
}

const MenuItem* FindHotKey(const Menu& menu, KeyCode key) {
  // Items without a hot key hold None, so searching for it would hit the first of them.
  if (key == Key::None) return nullptr;
  for (const MenuItem& item : menu.items) {
    if (item.submenu) {
      if (const MenuItem* found = FindHotKey(*item.submenu, key)) return found;
    } else if (item.key == key && !item.isSeparator()) {
      return &item;
    }
  }
  return nullptr;
}

std::size_t MenuBytes(const Menu& menu) {
  std::size_t bytes = menu.items.capacity() * sizeof(MenuItem);
  for (const MenuItem& item : menu.items) {
    bytes += item.text.size() + item.keyText.size();
    if (item.submenu) bytes += sizeof(Menu) + MenuBytes(*item.submenu);
  }
  return bytes;
}

}  // namespace varnel
