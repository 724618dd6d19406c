/*
 * Runs the tile window: entering it, drawing it and taking its input. SwitchToTileWindow opens the
 * tiles and settles which colours apply, storing both in program.tileWindow; DrawTileWindowFrame
 * and TileWindowMessage then work from that state. Input changes only the view part and asks for a
 * redraw, so nothing is drawn while a message is handled.
 */
#include "app/TileWindowMode.h"

#include <optional>
#include <string>
#include <vector>

#include "app/CommandRouting.h"
#include "app/MainWindowProc.h"
#include "art/ShownColours.h"

namespace tamsorix {
namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  // The newline goes before each line but the first, so the text has none at its end.
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

// Keys without a counterpart give nullopt, which TileWindowMessage reports as not taken.
std::optional<TileWindowKey> TileKeyOf(WindowKey key) {
  switch (key) {
    case WindowKey::Up: return TileWindowKey::Up;
    case WindowKey::Down: return TileWindowKey::Down;
    case WindowKey::Left: return TileWindowKey::Left;
    case WindowKey::Right: return TileWindowKey::Right;
    case WindowKey::PageUp: return TileWindowKey::PageUp;
    case WindowKey::PageDown: return TileWindowKey::PageDown;
    case WindowKey::Home: return TileWindowKey::Home;
    case WindowKey::End: return TileWindowKey::End;
    case WindowKey::None: break;
  }
  return std::nullopt;
}

}  // namespace

void SwitchToTileWindow(Program& program, Host& host) {
  TileWindowData& w = program.tileWindow;
  const TileContext context = CurrentFolderTiles(program);
  TileSet tiles = TileSet::Open(context.source);
  // Opened into a local set first: if no tile file is found, the current window mode and the tiles
  // shown earlier stay as they were.
  if (!tiles.AnyTileFile()) {
    std::vector<std::string> lines = {NoTilesFoundText(context.source)};
    lines.insert(lines.end(), tiles.Problems().begin(), tiles.Problems().end());
    host.MessageBox(MainWindowId, Joined(lines), CannotChangeWindowsTitle);
    host.RequestRedraw();
    return;
  }
  if (!tiles.Problems().empty()) host.MessageBox(MainWindowId, Joined(tiles.Problems()), TilesTitle);
  w.tiles = std::move(tiles);
  // Gives each accepted set a new number, which is passed to the drawing along with the textures
  // kept from earlier frames.
  ++w.generation;
  // Loads the colour files quietly when none are loaded; what it found
  // decides the colours from now on, its note says why there are none.
  const ShownColours shown = ColoursToShow(context);
  // Tested after ColoursToShow, which may have loaded the files. True means that a palette was
  // found without the loaded flag being set, and tells the frame to use program.palette rather
  // than greys.
  w.editedColours = shown.paletteFound && !program.loaded.Has(PaletteLoaded);
  w.noPaletteNote = shown.note;
  program.WindowMode = TileWindow;
  host.RequestRedraw();
}

void DrawTileWindowFrame(Program& program, Gl& gl) {
  TileWindowData& w = program.tileWindow;
  const bool palette = program.loaded.Has(PaletteLoaded) || w.editedColours;
  // A missing palette takes precedence over refused files. With three problems the note gives the
  // first and adds "(and 2 more)".
  std::string note;
  if (!palette)
    note = w.noPaletteNote;
  else if (!w.tiles.Problems().empty())
    note = "Refused: " + w.tiles.Problems().front() +
           (w.tiles.Problems().size() > 1 ? " (and " + std::to_string(w.tiles.Problems().size() - 1) + " more)" : "");
  DrawTileWindow(gl, w.tiles, w.generation, palette ? Palette0Colours(program.palette) : GreyRamp(), w.view, w.textures,
                 program.views.ViewWidth, program.views.ViewHeight, note);
}

// True means the message was taken, even if it changed nothing, as with a known key that has no
// effect. A character is the exception: unless it changes the view it is left to others.
bool TileWindowMessage(Program& program, Host& host, const WindowMessage& message) {
  if (program.WindowMode != TileWindow) return false;
  TileWindowState& view = program.tileWindow.view;
  // Worked out afresh for each message, so a resized window or a changed cell size counts at once.
  const TileGridLayout layout = LayOutTileGrid(program.views.ViewWidth, program.views.ViewHeight, view.cell);
  bool changed = false;
  switch (message.kind) {
    case WindowMessageKind::KeyDown: {
      const std::optional<TileWindowKey> key = TileKeyOf(message.key);
      if (!key) return false;
      changed = TileWindowKeyDown(view, layout, *key);
      break;
    }
    case WindowMessageKind::Char:
      changed = TileWindowCharacter(view, layout, message.character);
      if (!changed) return false;
      break;
    case WindowMessageKind::MouseWheel: {
      // Wheels that step less than a notch at a time add up to one.
      const int steps = view.wheelRest + message.wheel;
      // With 80 left over and 80 more, 160 makes one step and leaves 40. Division rounds toward
      // zero, so -160 likewise gives -1 and leaves -40.
      view.wheelRest = steps % 120;
      changed = TileWindowWheel(view, layout, steps / 120);
      break;
    }
    case WindowMessageKind::LButtonDown: changed = TileWindowClick(view, layout, message.x, message.y); break;
    default: return false;
  }
  // A part turn of the wheel may only change wheelRest, which needs no redraw.
  if (changed) host.RequestRedraw();
  return true;
}

}  // namespace tamsorix
