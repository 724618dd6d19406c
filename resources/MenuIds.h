/*
 * Gives the main menu's entries their command numbers, which form one unbroken run from 11842 to
 * 11876. The order of the run is not the display order of the menu.
 */
#pragma once
// Command ids of the main menu.
namespace tamsorix {

enum MenuCommand : int {
  CmdOpen = 11842,
  CmdNew = 11843,
  CmdSave = 11844,
  CmdSaveAs = 11845,
  CmdGroupFileManager = 11846,
  CmdHelpTopics = 11847,
  CmdWallSectorEditor = 11848,
  CmdSpriteEditor = 11849,
  CmdExit = 11850,
  CmdAbout = 11851,
  CmdOptimisationProcessor = 11852,
  CmdExternalFileManager = 11853,
  CmdOptimiseCon = 11854,
  CmdCreatePatch = 11855,
  CmdSwitchTest = 11856,
  CmdSwitchMap = 11857,
  CmdSwitchPalette = 11858,
  CmdSwitch3D = 11859,
  CmdOpenPalette = 11860,
  CmdOpenLookup = 11861,
  CmdSavePalette = 11862,
  CmdSaveLookup = 11863,
  CmdSaveAsPalette = 11864,
  CmdSaveAsLookup = 11865,
  CmdOpenDefault = 11866,
  CmdSaveDefault = 11867,
  CmdBrowseBasePalettes = 11868,
  CmdBrowseLookupTables = 11869,
  CmdEditRgbValues = 11870,
  CmdReplacePalette = 11871,
  CmdReplaceLookup = 11872,
  CmdSwitchTiles = 11873,
  CmdTextures3D = 11874,  // the check item "Textures in 3D"
  CmdUndo = 11875,
  CmdRedo = 11876,
};

// Both bounds are written out as numbers, so they don't follow the enum. A command added as 11877
// needs LastMenuCommand raised to match, or a range test would miss it.
inline constexpr int FirstMenuCommand = 11842;
inline constexpr int LastMenuCommand = 11876;

}  // namespace tamsorix
