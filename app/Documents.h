#pragma once
// The map and the colour files as documents: the name each is known by,
// whether it changed since it was loaded or saved, its bytes as Save
// writes them, and saving it as File, Save or Palette, Save does.
#include <cstdint>
#include <string>
#include <vector>

#include "app/AutosaveState.h"
#include "app/Program.h"
#include "platform/Host.h"
#include "platform/Result.h"

namespace tamsorix {

// The document's file as the tool names it (the map's or a colour file's
// buffer, as given), for messages.
std::string DocumentName(Program& program, Document document);

// The file itself: where the name meant when it was given (see FileName).
std::string DocumentPath(Program& program, Document document);

// Whether the document was loaded from its file (or restored from its autosave).
bool DocumentLoaded(const Program& program, Document document);

// Whether the document differs from its file (a colour file only once
// loaded), what an open editor stored so far counted.
bool DocumentChanged(Program& program, Document document);

// The bytes Save would write.
Result<std::vector<std::uint8_t>> DocumentBytes(Program& program, Document document);

// Saves it as File, Save (the map) or Palette, Save (a colour file) does,
// messages included: true when saved, and then it counts as unchanged.
bool SaveDocument(Program& program, Host& host, Document document);

}  // namespace tamsorix
