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
// carry neither. An item may have keys that choose it from anywhere in the
// window ("Ctrl+Z", in the order shown), and may start greyed (the program
// enables it when it can be chosen).
// A check item shows a check mark while its setting is on.
struct MenuItem {
  MenuItemKind kind = MenuItemKind::Item;
  std::string text;
  int command = 0;
  std::vector<MenuItem> children;
  std::vector<std::string> keys;
  bool greyed = false;
  bool check = false;
};

// The menu bar: each top-level entry is a submenu ("&File", "&Edit",
// "&Palette", "&Window", "&Help"), its children in display order.
const std::vector<MenuItem>& MainMenu();

}  // namespace tamsorix
