#pragma once
// The two colour files as documents: each knows its name, whether it was
// loaded, whether it changed since (from the colour history, which holds
// both: palette.dat base palette 0 and the shade tables, lookup.dat the
// lookup tables and base palettes 1..5), and its bytes as Save writes them.
// Opening one offers its newer autosave and begins a new colour history;
// saving one marks it saved and removes its autosave.
#include <cstdint>
#include <string>
#include <vector>

#include "palette/PaletteData.h"
#include "palette/PaletteHistory.h"
#include "platform/EditHistory.h"
#include "platform/Host.h"
#include "platform/ProgramFlags.h"

namespace tamsorix {

enum class ColourFile { Palette, Lookup };
inline constexpr ColourFile ColourFiles[] = {ColourFile::Palette, ColourFile::Lookup};

// The names of the colour steps, as Undo and Redo show them.
inline constexpr const char* ColourDropStep = "Colour drop";
inline constexpr const char* ReplacePaletteStep = "Replace Palette";
inline constexpr const char* ReplaceLookupStep = "Replace Lookup";

RegionMask RegionsOf(ColourFile file);
LoadedBit LoadedBitOf(ColourFile file);
FileName& NameOf(PaletteData& palette, ColourFile file);

// Whether the file was loaded and differs from it, what an open step
// changed so far counted.
bool ColourFileChanged(PaletteData& palette, const EditHistory& history, const LoadedFlags& flags, ColourFile file);

// The file's bytes, as its Save writes them.
std::vector<std::uint8_t> EncodeColourFile(const PaletteData& palette, ColourFile file);

// Loads the file named in its buffer, after offering a newer autosave of it
// (a restored autosave counts as changed; the file on disk stays as it is).
// A load begins a new colour history; the other file keeps its unsaved
// changes marked. Each reports its own failure; true when it loaded.
bool OpenColourFile(PaletteData& palette, EditHistory& history, LoadedFlags& flags, Host& host, ColourFile file);

// Saves the file as Palette, Save does; once saved it counts as unchanged
// and its autosave goes (and the autosave of the file `previousPath`, when
// a Save As gave it a new name).
bool SaveColourFile(PaletteData& palette, EditHistory& history, const LoadedFlags& flags, Host& host, ColourFile file,
                    const std::string& previousPath = {});

}  // namespace tamsorix
