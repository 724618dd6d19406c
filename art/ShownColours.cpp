#include "art/ShownColours.h"

#include <filesystem>
#include <system_error>

#include "art/SourceColours.h"
#include "palette/PaletteCommands.h"
#include "palette/PaletteHistory.h"
#include "platform/Files.h"
#include "platform/NumberText.h"

namespace tamsorix {
namespace {

// The name a colour file loaded for the tiles keeps, as Palette, Open,
// Default would name it: the loose file beside the tiles (in the case it
// has there), else the default name in the tiles' folder.
std::string ColourFileName(const TileSource& source, const char* name) {
  const std::string folder = SourceFolder(source);
  const std::string inFolder = folder.empty() ? std::string(name) : folder + "/" + name;
  return FindExistingPath(inFolder).value_or(inFolder);
}

}  // namespace

ShownColours ColoursToShow(const TileContext& context) {
  PaletteData& palette = context.palette;
  LoadedFlags& loaded = context.loaded;
  const TileSource& source = context.source;
  ShownColours shown;
  const bool edited = context.history.Changed(PaletteRegions(palette));
  if (edited && !loaded.Has(PaletteLoaded)) {
    // The colours the palette window holds, edited before any file was loaded.
    shown.paletteFound = true;
    shown.colours = Palette0Colours(palette);
    return shown;
  }
  if (!loaded.Has(PaletteLoaded) && !loaded.Has(LookupLoaded)) {
    // A file that is missing or refused changes nothing (the decoders take a
    // whole good file or nothing), and says nothing.
    if (auto read = ReadSourcePalette(source, palette)) {
      palette.PaletteFileName.Assign(ColourFileName(source, DefaultPaletteFileName));
      loaded.Set(PaletteLoaded);
    } else {
      shown.note = "No palette was found (" + read.error().message + "): the tiles show in shades of grey.";
    }
    if (ReadSourceLookup(source, palette)) {
      palette.LookupFileName.Assign(ColourFileName(source, DefaultLookupFileName));
      loaded.Set(LookupLoaded);
    }
    // As after an opening: the files as read are what the history starts from.
    if (loaded.Has(PaletteLoaded) || loaded.Has(LookupLoaded)) context.history.Clear();
  } else if (!loaded.Has(PaletteLoaded)) {
    shown.note = "No palette file has been loaded: the tiles show in shades of grey.";
  }
  shown.paletteFound = loaded.Has(PaletteLoaded);
  shown.colours = shown.paletteFound ? Palette0Colours(palette) : GreyRamp();
  return shown;
}

std::string NoTilesFoundText(const TileSource& source) {
  std::string folder = SourceFolder(source);
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(folder.empty() ? "." : folder, error);
  if (!error) folder = full.lexically_normal().string();
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return "No tiles found in " + folder + " (TILES000.ART \xE2\x80\xA6 or " + DefaultGroupFileName + ").";
}

std::string TileSizeText(int number, const TileInfo& tile) {
  if (!tile.HasPixels()) return Format("Tile %d  empty", number);
  return Format("Tile %d  %dx%d", number, tile.width, tile.height);
}

std::string DescribeTile(int number, const TileInfo& tile) {
  if (!tile.HasPixels()) return TileSizeText(number, tile);
  const TileAnimation a = tile.Animation();
  return TileSizeText(number, tile) + Format("  offset %d, %d  %s %d frames, speed %d", a.xoffset, a.yoffset,
                                             AnimationKindName(a.kind), a.frames, a.speed);
}

}  // namespace tamsorix
