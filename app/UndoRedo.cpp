/*
 * Sends Undo and Redo to one of two histories, the colour files' or the map's, according to the
 * window shown. ShownHistory and ShownRegions make the same test, so a history is paired with the
 * regions of its own document.
 */
#include "app/UndoRedo.h"

#include <vector>

#include "map/MapHistory.h"
#include "palette/PaletteHistory.h"
#include "resources/MenuIds.h"

namespace tamsorix {
namespace {

bool ShowsColours(const Program& program) { return program.WindowMode == PaletteWindow; }

// Collected afresh for each step, from the document as it stands at that moment.
std::vector<HistoryRegion> ShownRegions(Program& program) {
  return ShowsColours(program) ? PaletteRegions(program.palette) : MapRegions(program.map.document);
}

// An empty step name gives the bare verb, with no trailing space.
std::string ItemText(const char* verb, const std::string& step) { return step.empty() ? verb : verb + (" " + step); }

}  // namespace

EditHistory& ShownHistory(Program& program) {
  return ShowsColours(program) ? program.paletteHistory : program.map.history;
}

void UndoShown(Program& program, Host& host) {
  // A redraw is asked for only when Undo reports that it did something.
  if (ShownHistory(program).Undo(ShownRegions(program))) host.RequestRedraw();
}

void RedoShown(Program& program, Host& host) {
  if (ShownHistory(program).Redo(ShownRegions(program))) host.RequestRedraw();
}

std::string UndoItemText(const EditHistory& history) { return ItemText("&Undo", history.UndoName()); }

std::string RedoItemText(const EditHistory& history) { return ItemText("&Redo", history.RedoName()); }

void ShowUndoRedoItems(Program& program, Host& host) {
  const EditHistory& history = ShownHistory(program);
  host.SetMenuItem(CmdUndo, UndoItemText(history), history.CanUndo());
  host.SetMenuItem(CmdRedo, RedoItemText(history), history.CanRedo());
}

}  // namespace tamsorix
