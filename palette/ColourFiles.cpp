/*
 * Treats the palette file and the lookup file alike: small selectors turn a ColourFile into its
 * regions, loaded bit, name and codec, and the open and save paths are built on them. Both files
 * share one history, so opening one has to carry the other's changed state across the reset.
 * Opening tries an offered autosave first and falls back to the disk file; saving touches history
 * and autosaves after the write has succeeded.
 */
#include "palette/ColourFiles.h"

#include <optional>

#include "palette/PaletteFiles.h"
#include "platform/Autosave.h"
#include "platform/DocumentQuestions.h"

namespace tamsorix {

RegionMask RegionsOf(ColourFile file) { return file == ColourFile::Palette ? PaletteFileRegions : LookupFileRegions; }

LoadedBit LoadedBitOf(ColourFile file) { return file == ColourFile::Palette ? PaletteLoaded : LookupLoaded; }

FileName& NameOf(PaletteData& palette, ColourFile file) {
  return file == ColourFile::Palette ? palette.PaletteFileName : palette.LookupFileName;
}

bool ColourFileChanged(PaletteData& palette, const EditHistory& history, const LoadedFlags& flags, ColourFile file) {
  // The loaded bit is tested first, so a file that was not loaded counts as unchanged whatever its
  // regions hold.
  return flags.Has(LoadedBitOf(file)) && history.Changed(PaletteRegions(palette), RegionsOf(file));
}

std::vector<std::uint8_t> EncodeColourFile(const PaletteData& palette, ColourFile file) {
  return file == ColourFile::Palette ? EncodePaletteFile(palette) : EncodeLookupFile(palette);
}

namespace {

// A new colour history for a file just loaded: the other file's unsaved
// changes stay marked, though their steps go.
void NewColourHistory(PaletteData& palette, EditHistory& history, ColourFile loaded) {
  const RegionMask other = AllRegions & ~RegionsOf(loaded);
  // Asked before Clear, since the cleared history can no longer tell that the other file had
  // changes.
  const bool otherChanged = history.Changed(PaletteRegions(palette), other);
  history.Clear();
  if (otherChanged) history.MarkChanged(other);
}

// The bytes of a restored autosave into the palette; the error when they
// are not a colour file.
std::optional<std::string> DecodeInto(PaletteData& palette, ColourFile file, const std::string& bytes) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  if (file == ColourFile::Palette) {
    Result<PaletteFileInfo> read = DecodePaletteFile(data, bytes.size(), palette);
    if (!read) return read.error().message;
  } else {
    Result<LookupFileInfo> read = DecodeLookupFile(data, bytes.size(), palette);
    if (!read) return read.error().message;
  }
  return std::nullopt;
}

}  // namespace

bool OpenColourFile(PaletteData& palette, EditHistory& history, LoadedFlags& flags, Host& host, ColourFile file) {
  const std::string path = NameOf(palette, file).path();
  const std::string& shown = NameOf(palette, file).str();
  if (std::optional<std::string> restored = OfferAutosave(host, path, shown)) {
    // An autosave that does not decode is reported, and control goes on to the normal load below.
    if (std::optional<std::string> problem = DecodeInto(palette, file, *restored)) {
      AutosaveNotLoaded(host, path, shown, *problem);
    } else {
      flags.Set(LoadedBitOf(file));
      NewColourHistory(palette, history, file);
      // Has to follow NewColourHistory, whose Clear would drop the mark.
      history.MarkChanged(RegionsOf(file));
      return true;
    }
  }
  const bool loaded =
      file == ColourFile::Palette ? LoadPaletteFile(palette, flags, host) : LoadLookupFile(palette, flags, host);
  // A failed load leaves the existing history in place.
  if (loaded) NewColourHistory(palette, history, file);
  return loaded;
}

bool SaveColourFile(PaletteData& palette, EditHistory& history, const LoadedFlags& flags, Host& host, ColourFile file,
                    const std::string& previousPath) {
  const bool saved =
      file == ColourFile::Palette ? SavePaletteFile(palette, flags, host) : SaveLookupFile(palette, flags, host);
  // After a failed save the changes stay marked and the autosave is kept.
  if (!saved) return false;
  history.MarkSaved(PaletteRegions(palette), RegionsOf(file));
  RemoveAutosave(NameOf(palette, file).path());
  if (!previousPath.empty()) RemoveAutosave(previousPath);
  return true;
}

}  // namespace tamsorix
