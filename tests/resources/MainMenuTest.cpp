/*
 * Checks the menu tree that MainMenu() returns, in three ways. One test flattens it into command
 * numbers with their full text paths, to find missing, repeated or misplaced commands. Another
 * turns each menu into a string of letters to pin down the order of items, submenus and
 * separators, and the last looks at greyed states and keys. The tests use fixed positions in the
 * tree, so moving an entry can mean changing the expected paths, the shapes and the indices
 * together.
 */
#include "resources/MainMenu.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace tamsorix {
namespace {

// Walks the tree depth first and records each item under its command, with the texts of the menus
// above it joined by slashes: New in the File menu gives "/&File/&New". A multimap keeps a command
// that occurs twice as two entries, so the caller can count them.
void Collect(const std::vector<MenuItem>& items, std::multimap<int, std::string>& byCommand, const std::string& path) {
  for (const MenuItem& item : items) {
    if (item.kind == MenuItemKind::Item) byCommand.emplace(item.command, path + "/" + item.text);
    if (item.kind == MenuItemKind::Submenu) {
      // A submenu just opens its children, so it carries command 0 and gets no entry of its own.
      EXPECT_EQ(item.command, 0) << item.text;
      Collect(item.children, byCommand, path + "/" + item.text);
    }
    if (item.kind == MenuItemKind::Separator) {
      EXPECT_TRUE(item.text.empty());
      EXPECT_TRUE(item.children.empty());
    }
  }
}

TEST(MainMenu, EveryCommandAppearsExactlyOnceWithItsText) {
  std::multimap<int, std::string> byCommand;
  Collect(MainMenu(), byCommand, "");
  const std::map<int, std::string> expected = {
      {11843, "/&File/&New"},
      {11842, "/&File/&Open"},
      {11844, "/&File/&Save"},
      {11845, "/&File/Save &As"},
      {11846, "/&File/&Group file manager"},
      {11855, "/&File/&Create patch file - v1.3D"},
      {11854, "/&File/Optimise &con file - v1.3D"},
      {11853, "/&File/&External file manager"},
      {11850, "/&File/E&xit"},
      {11848, "/&Edit/&Wall and sector editor"},
      {11849, "/&Edit/&Sprite editor"},
      {11852, "/&Edit/&Optimisation processor"},
      {11875, "/&Edit/&Undo"},
      {11876, "/&Edit/&Redo"},
      {11866, "/&Palette/&Open/&Default"},
      {11860, "/&Palette/&Open/&Palette"},
      {11861, "/&Palette/&Open/&Lookup Table"},
      {11867, "/&Palette/&Save/&Default"},
      {11862, "/&Palette/&Save/&Palette"},
      {11863, "/&Palette/&Save/&Lookup Table"},
      {11864, "/&Palette/Save &As/&Palette"},
      {11865, "/&Palette/Save &As/&Lookup Table"},
      {11868, "/&Palette/Browse Base &Palettes"},
      {11869, "/&Palette/Browse &Lookup Tables"},
      {11870, "/&Palette/&Edit RGB Values"},
      {11871, "/&Palette/&Replace Palette"},
      {11872, "/&Palette/&Replace Lookup"},
      {11856, "/&Window/Switch to &Test Window"},
      {11857, "/&Window/Switch to &Map Window"},
      {11859, "/&Window/Switch to &3D Map Window"},
      {11858, "/&Window/Switch to &Palette Window"},
      {11873, "/&Window/Switch to T&iles Window"},
      {11874, "/&Window/Te&xtures in 3D"},
      {11847, "/&Help/&Help Topics"},
      {11851, "/&Help/&About"},
  };
  // A map drops a repeated key silently, so this count shows whether two rows of the table share a
  // number.
  ASSERT_EQ(expected.size(), 35u);
  EXPECT_EQ(byCommand.size(), expected.size());
  for (int id = FirstMenuCommand; id <= LastMenuCommand; ++id) {
    EXPECT_EQ(byCommand.count(id), 1u) << id;
    auto it = byCommand.find(id);
    // A missing command has already failed the count above; the guard keeps the end iterator from
    // being dereferenced.
    if (it != byCommand.end()) {
      EXPECT_EQ(it->second, expected.at(id));
    }
  }
  for (int id : {CmdUndo, CmdRedo}) {
    EXPECT_EQ(byCommand.count(id), 1u) << id;
    auto it = byCommand.find(id);
    if (it != byCommand.end()) {
      EXPECT_EQ(it->second, expected.at(id));
    }
  }
}

// The shape of each menu in display order: I item, S submenu, - separator.
std::string Shape(const std::vector<MenuItem>& items) {
  std::string s;
  // Covers one level: a nested submenu adds a single S, whatever it holds.
  for (const MenuItem& i : items) s += i.kind == MenuItemKind::Item ? 'I' : i.kind == MenuItemKind::Submenu ? 'S' : '-';
  return s;
}

TEST(MainMenu, MenusItemsAndSeparatorsInDisplayOrder) {
  const std::vector<MenuItem>& bar = MainMenu();
  ASSERT_EQ(bar.size(), 5u);
  const char* titles[] = {"&File", "&Edit", "&Palette", "&Window", "&Help"};
  const char* shapes[] = {"IIII-III-I-I", "III-II", "SSS-III-II", "IIIIII", "I-I"};
  // The size check above keeps i inside the two arrays of five.
  for (std::size_t i = 0; i < bar.size(); ++i) {
    EXPECT_EQ(bar[i].kind, MenuItemKind::Submenu);
    EXPECT_EQ(bar[i].text, titles[i]);
    EXPECT_EQ(Shape(bar[i].children), shapes[i]) << titles[i];
  }
  // Item order within the File menu: New before Open.
  EXPECT_EQ(bar[0].children[0].command, CmdNew);
  EXPECT_EQ(bar[0].children[1].command, CmdOpen);
  // Window menu: the 3D window comes before the palette window.
  EXPECT_EQ(bar[3].children[2].command, CmdSwitch3D);
  EXPECT_EQ(bar[3].children[3].command, CmdSwitchPalette);
  // The tiles window follows them, the last of the windows.
  EXPECT_EQ(bar[3].children[4].command, CmdSwitchTiles);
  // The Window menu ends with the check item of the textured 3D view, the
  // only check item.
  EXPECT_EQ(bar[3].children.back().command, CmdTextures3D);
  EXPECT_TRUE(bar[3].children.back().check);
  std::multimap<int, std::string> all;
  for (const MenuItem& top : bar)
    for (const MenuItem& item : top.children) EXPECT_EQ(item.check, item.command == CmdTextures3D) << item.text;
  const std::vector<MenuItem>& palette = bar[2].children;
  EXPECT_EQ(palette[0].text, "&Open");
  EXPECT_EQ(Shape(palette[0].children), "III");
  EXPECT_EQ(palette[1].text, "&Save");
  EXPECT_EQ(palette[2].text, "Save &As");
  EXPECT_EQ(Shape(palette[2].children), "II");
}

// Undo and Redo follow the Edit menu's three items, start greyed and have
// their keys; no other item has keys or starts greyed.
TEST(MainMenu, UndoAndRedoStartGreyedWithTheirKeys) {
  const std::vector<MenuItem>& edit = MainMenu()[1].children;
  // Index 3 is the separator, which is why Undo and Redo are found at 4 and 5.
  ASSERT_EQ(edit.size(), 6u);
  EXPECT_EQ(edit[0].command, CmdWallSectorEditor);
  EXPECT_EQ(edit[1].command, CmdSpriteEditor);
  EXPECT_EQ(edit[2].command, CmdOptimisationProcessor);
  EXPECT_EQ(edit[4].command, CmdUndo);
  EXPECT_EQ(edit[5].command, CmdRedo);
  EXPECT_TRUE(edit[4].greyed);
  EXPECT_TRUE(edit[5].greyed);
  EXPECT_EQ(edit[4].keys, std::vector<std::string>{"Ctrl+Z"});
  EXPECT_EQ(edit[5].keys, (std::vector<std::string>{"Ctrl+Y", "Ctrl+Shift+Z"}));
  int others = 0;
  // A lambda has no name for itself inside its own body, so it is passed to itself as self; the
  // return type is written out because the recursive call comes before it could be deduced.
  auto visit = [&](auto& self, const std::vector<MenuItem>& items) -> void {
    for (const MenuItem& item : items) {
      if (item.command != CmdUndo && item.command != CmdRedo && (item.greyed || !item.keys.empty())) ++others;
      self(self, item.children);
    }
  };
  visit(visit, MainMenu());
  EXPECT_EQ(others, 0);
}

}  // namespace
}  // namespace tamsorix
