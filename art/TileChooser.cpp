/*
 * Runs the modal dialog in which a tile is picked from a scrolling grid. RunTileChooser keeps the
 * dialog's state in a Chooser on its stack; Init sets it up, and Command turns clicks, keys,
 * scrolling and typed numbers into changes of the selection or the top row. Those changes end in
 * ShowPage, which redraws the grid. ChooseTileForBox wraps this for a number box in another
 * dialog: it opens the tiles, gets the colours and writes the chosen number back.
 */
#include "art/TileChooser.h"

#include <algorithm>

#include "art/TilePictures.h"
#include "platform/NumberText.h"
#include "resources/TileChooserTemplate.h"

namespace tamsorix {
namespace {

// The tiles and colours are held by reference and must outlive the dialog.
struct Chooser {
  const TileSet& tiles;
  const ShownColours& colours;
  std::string note;  // the colours' note and the first refused file
  TileGrid grid;
  int top = 0;
  int selected = 0;
  // Stays -1 until Choose sets it, which is how a cancelled dialog is told apart.
  int chosen = -1;
};

// Clamps the top row itself, so callers may move it past either end first.
void ShowPage(Dialog& dialog, Chooser& c) {
  c.top = std::clamp(c.top, 0, c.grid.LastTopRow());
  GridPage page = DrawGridPage(c.tiles, c.colours.colours, c.grid, c.top, c.selected);
  dialog.SetDlgItemPicture(TcGrid, page.image.width, page.image.height, std::move(page.image.pixels));
  dialog.SetScrollPos(TcScroll, c.top);
  // A copy, so that a problem with this page does not stay in the note when another page is shown.
  std::string note = c.note;
  if (!page.problem.empty()) note += (note.empty() ? "" : "\n") + page.problem;
  dialog.SetDlgItemText(TcNote, note);
}

// Makes `tile` the selection and scrolls as little as needed to show it;
// `number` says whether the Tile box shows it too (not while it is typed).
void Select(Dialog& dialog, Chooser& c, int tile, bool number) {
  // The grid's count is at least 1 (see ChooserTileCount), so the clamp's range is never empty.
  c.selected = std::clamp(tile, 0, c.grid.count - 1);
  c.top = c.grid.TopRowShowing(c.selected, c.top);
  if (number) dialog.SetDlgItemInt(TcNumber, c.selected, true);
  dialog.SetDlgItemText(TcInfo, DescribeTile(c.selected, c.tiles.Tile(c.selected)));
  ShowPage(dialog, c);
}

// Stores the tile before closing, since RunTileChooser goes by chosen and not by the dialog's
// result.
void Choose(Dialog& dialog, Chooser& c, int tile) {
  c.chosen = tile;
  dialog.EndDialog(IdOk);
}

// The grid has to be fitted first: the scroll range, the starting row and Select all depend on it.
void Init(Dialog& dialog, Chooser& c, int start) {
  c.grid = FitTileGrid(dialog.GetDlgItemPixelSize(TcGrid), ChooserCell, ChooserTileCount(c.tiles));
  dialog.SetScrollRange(TcScroll, 0, c.grid.LastTopRow(), c.grid.pageRows);
  c.note = c.colours.note;
  if (!c.tiles.Problems().empty()) {
    if (!c.note.empty()) c.note += "\n";
    c.note += c.tiles.Problems().front();
    // Three refused files show as the first one's message and " (and 2 more)".
    if (c.tiles.Problems().size() > 1) c.note += Format(" (and %zu more)", c.tiles.Problems().size() - 1);
  }
  // The tile opened on starts in the page's first row where it can.
  c.top = std::min(std::clamp(start, 0, c.grid.count - 1) / c.grid.columns, c.grid.LastTopRow());
  Select(dialog, c, start, true);
  dialog.SetFocus(TcGrid);
}

// Returns true for a message it has dealt with, even when nothing changed, and false for the rest.
bool Command(Dialog& dialog, Chooser& c, const DialogMessage& m) {
  switch (m.id) {
    case IdOk: Choose(dialog, c, c.selected); return true;
    case IdCancel: dialog.EndDialog(IdCancel); return true;
    case TcGrid: {
      switch (m.notification) {
        case StnClicked:
        case StnDblClk: {
          const int tile = c.grid.TileAt(m.x, m.y, c.top);
          // A click that hits no tile leaves the selection alone.
          if (tile < 0) return true;
          Select(dialog, c, tile, true);
          if (m.notification == StnDblClk) Choose(dialog, c, tile);
          return true;
        }
        case StnKey: Select(dialog, c, c.grid.Moved(c.selected, m.key), true); return true;
        case StnWheel:
          // Three rows a notch, the selection left where it is.
          c.top -= 3 * m.wheel;
          ShowPage(dialog, c);
          return true;
        default: return false;
      }
    }
    case TcScroll:
      c.top = dialog.GetScrollPos(TcScroll);
      ShowPage(dialog, c);
      return true;
    case TcNumber: {
      if (m.notification != EnChange) return false;
      bool number = false;
      const std::int64_t typed = dialog.GetDlgItemInt(TcNumber, &number, false);
      // Compared as a 64-bit value before the cast, so a huge number cannot wrap round to some
      // tile. A number at or past the count leaves the last selection, which OK would then choose.
      // The box is not rewritten, as that would disturb the typing.
      if (number && typed < c.grid.count) Select(dialog, c, static_cast<int>(typed), false);
      return true;
    }
    default: return false;
  }
}

}  // namespace

// One more than the highest tile number in the files, so gaps between files count too: files
// ending at 255 and 767 give 768. It is at least 1 and at most TileCount.
int ChooserTileCount(const TileSet& tiles) {
  int count = 1;
  for (const TileFileInfo& f : tiles.Files()) count = std::max(count, std::min(f.last, TileCount - 1) + 1);
  return count;
}

std::optional<int> RunTileChooser(const TileSet& tiles, const ShownColours& colours, int start, Host& host,
                                  WindowId owner) {
  // The handler below captures this by reference, and chosen is read as soon as RunModal returns.
  Chooser c{tiles, colours, {}, {}, 0, 0, -1};
  host.RunModal(
      TileChooserTemplate(),
      [&c, start](Dialog& dialog, const DialogMessage& m) {
        switch (m.kind) {
          case DialogMessageKind::InitDialog: Init(dialog, c, start); return true;
          case DialogMessageKind::Command: return Command(dialog, c, m);
          case DialogMessageKind::Close: dialog.EndDialog(IdCancel); return true;
          default: return false;
        }
      },
      owner);
  // Cancel and closing the window both end here with chosen still -1.
  if (c.chosen < 0) return std::nullopt;
  return c.chosen;
}

// Returns true when a tile was chosen and written to the box; otherwise the box keeps its content.
bool ChooseTileForBox(Dialog& dialog, int box, const TileContext& context) {
  Host& host = dialog.host();
  const TileSet tiles = TileSet::Open(context.source);
  if (tiles.Files().empty()) {
    // No tile file at all, or only refused ones: each with its reason.
    std::string text = tiles.AnyTileFile() ? std::string() : NoTilesFoundText(context.source);
    for (const std::string& problem : tiles.Problems()) text += (text.empty() ? "" : "\n") + problem;
    host.MessageBox(dialog.Window(), text, TilesTitle, MbButtons::Ok, MbIcon::Exclamation);
    return false;
  }
  // Fetched after the check for tiles because ColoursToShow may load colour files into the palette
  // editor's data and clear its history, which should not happen when no chooser opens.
  const ShownColours colours = ColoursToShow(context);
  bool number = false;
  const std::int64_t now = dialog.GetDlgItemInt(box, &number, true);
  // A box without a number, or with one outside 0..TileCount - 1, opens the chooser on tile 0.
  const int start = number && now >= 0 && now < TileCount ? static_cast<int>(now) : 0;
  const std::optional<int> chosen = RunTileChooser(tiles, colours, start, host, dialog.Window());
  if (!chosen) return false;
  dialog.SetDlgItemInt(box, *chosen, true);
  return true;
}

}  // namespace tamsorix
