#pragma once
// The main menu as data: the Qt window builds its menu bar from this table,
// and tests check it item by item.
#include <string>
#include <vector>

#include "resources/MenuIds.h"

namespace tamsorix {

enum class MenuItemKind { Item, Separator, Submenu };

// One entry of a menu. An '&' in the text marks the underlined access letter.
// Items carry a command id; submenus carry their children; separators
// carry neither.
struct MenuItem {
  MenuItemKind kind = MenuItemKind::Item;
  std::string text;
  int command = 0;
  std::vector<MenuItem> children;
};

// The menu bar: each top-level entry is a submenu ("&File", "&Edit",
// "&Palette", "&Window", "&Help"), its children in display order.
const std::vector<MenuItem>& MainMenu();

}  // namespace tamsorix
