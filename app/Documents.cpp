/*
 * Gives the map and the two colour files one set of operations, so that a caller such as the
 * autosave can loop over them alike. Each function but DocumentLoaded answers for the map from
 * program.map and otherwise turns the document into a ColourFile and asks the palette code. No
 * state is kept here: it all lives in the Program passed in.
 */
#include "app/Documents.h"

#include "editors/MapCommands.h"
#include "palette/ColourFiles.h"

namespace tamsorix {
namespace {

// Anything but Palette becomes Lookup, Map included, so callers must deal with the map first.
ColourFile ColourFileOf(Document document) {
  return document == Document::Palette ? ColourFile::Palette : ColourFile::Lookup;
}

}  // namespace

std::string DocumentName(Program& program, Document document) {
  if (document == Document::Map) return program.map.document.MapFileName.str();
  return NameOf(program.palette, ColourFileOf(document)).str();
}

std::string DocumentPath(Program& program, Document document) {
  if (document == Document::Map) return program.map.document.MapFileName.path();
  return NameOf(program.palette, ColourFileOf(document)).path();
}

bool DocumentLoaded(const Program& program, Document document) {
  switch (document) {
    case Document::Map: return program.loaded.Has(MapLoaded);
    case Document::Palette: return program.loaded.Has(PaletteLoaded);
    case Document::Lookup: return program.loaded.Has(LookupLoaded);
  }
  // Reached only by a value outside the enumeration, which counts as not loaded.
  return false;
}

bool DocumentChanged(Program& program, Document document) {
  if (document == Document::Map) return MapChanged(program.map);
  return ColourFileChanged(program.palette, program.paletteHistory, program.loaded, ColourFileOf(document));
}

Result<std::vector<std::uint8_t>> DocumentBytes(Program& program, Document document) {
  if (document == Document::Map) return EncodeMap(program.map.document);
  return EncodeColourFile(program.palette, ColourFileOf(document));
}

bool SaveDocument(Program& program, Host& host, Document document) {
  if (document == Document::Map) return SaveMap(program.map, host);
  return SaveColourFile(program.palette, program.paletteHistory, program.loaded, host, ColourFileOf(document));
}

}  // namespace tamsorix
