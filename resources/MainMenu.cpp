/*
 * Builds the tree of the main menu as plain values and keeps it for the life of the program. Small
 * helpers fill one entry each, and the builder nests their results, so display order is simply the
 * order written here. An entry is tied to its action only by its command id, so moving it or
 * rewording it leaves the action alone.
 */
#include "resources/MainMenu.h"

namespace tamsorix {
namespace {

// The values follow the member order of MenuItem: kind, text, command, children, keys, greyed. The
// last member, check, is left at its default of false.
MenuItem Item(const char* text, int command) { return MenuItem{MenuItemKind::Item, text, command, {}, {}, false}; }
// The two flags at the end are greyed, then check; swapping them would grey the item and drop its
// check mark.
MenuItem CheckItem(const char* text, int command) {
  return MenuItem{MenuItemKind::Item, text, command, {}, {}, false, true};
}
// An item that starts greyed, chosen also by `keys`.
MenuItem GreyedItem(const char* text, int command, std::vector<std::string> keys) {
  return MenuItem{MenuItemKind::Item, text, command, {}, std::move(keys), true};
}
// Command 0 lies outside the range of menu commands, which starts at 11842, so it cannot be taken
// for one; submenus use it too.
MenuItem Separator() { return MenuItem{MenuItemKind::Separator, "", 0, {}, {}, false}; }
MenuItem Submenu(const char* text, std::vector<MenuItem> children) {
  return MenuItem{MenuItemKind::Submenu, text, 0, std::move(children), {}, false};
}

// Submenus nest to two levels under Palette, so code that walks the tree has to recurse into
// children.
std::vector<MenuItem> BuildMainMenu() {
  return {
      Submenu("&File", {Item("&New", CmdNew), Item("&Open", CmdOpen), Item("&Save", CmdSave),
                        Item("Save &As", CmdSaveAs), Separator(), Item("&Group file manager", CmdGroupFileManager),
                        Item("&Create patch file - v1.3D", CmdCreatePatch),
                        Item("Optimise &con file - v1.3D", CmdOptimiseCon), Separator(),
                        Item("&External file manager", CmdExternalFileManager), Separator(), Item("E&xit", CmdExit)}),
      Submenu("&Edit",
              {Item("&Wall and sector editor", CmdWallSectorEditor), Item("&Sprite editor", CmdSpriteEditor),
               Item("&Optimisation processor", CmdOptimisationProcessor), Separator(),
               GreyedItem("&Undo", CmdUndo, {"Ctrl+Z"}), GreyedItem("&Redo", CmdRedo, {"Ctrl+Y", "Ctrl+Shift+Z"})}),
      Submenu("&Palette",
              {Submenu("&Open", {Item("&Default", CmdOpenDefault), Item("&Palette", CmdOpenPalette),
                                 Item("&Lookup Table", CmdOpenLookup)}),
               Submenu("&Save", {Item("&Default", CmdSaveDefault), Item("&Palette", CmdSavePalette),
                                 Item("&Lookup Table", CmdSaveLookup)}),
               Submenu("Save &As", {Item("&Palette", CmdSaveAsPalette), Item("&Lookup Table", CmdSaveAsLookup)}),
               Separator(), Item("Browse Base &Palettes", CmdBrowseBasePalettes),
               Item("Browse &Lookup Tables", CmdBrowseLookupTables), Item("&Edit RGB Values", CmdEditRgbValues),
               Separator(), Item("&Replace Palette", CmdReplacePalette), Item("&Replace Lookup", CmdReplaceLookup)}),
      Submenu("&Window",
              {Item("Switch to &Test Window", CmdSwitchTest), Item("Switch to &Map Window", CmdSwitchMap),
               Item("Switch to &3D Map Window", CmdSwitch3D), Item("Switch to &Palette Window", CmdSwitchPalette),
               Item("Switch to T&iles Window", CmdSwitchTiles), CheckItem("Te&xtures in 3D", CmdTextures3D)}),
      Submenu("&Help", {Item("&Help Topics", CmdHelpTopics), Separator(), Item("&About", CmdAbout)}),
  };
}

}  // namespace

// The reference stays valid until the program ends.
const std::vector<MenuItem>& MainMenu() {
  // Built once on first use and never changed afterwards.
  static const std::vector<MenuItem> menu = BuildMainMenu();
  return menu;
}

}  // namespace tamsorix
