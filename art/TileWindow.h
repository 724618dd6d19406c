#pragma once
// The tile window: every tile number 0..6143 as a grid of square cells,
// each tile scaled down to fit its cell (or up, by at most 2x), its aspect
// kept, its number under it; a tile without pixels is an empty cell with
// its number. Two status lines at the bottom: a note (no palette found, a
// refused file) and what the user is doing (the selected tile's size and
// animation, or the number being typed).
//
// Drawn through the Gl interface in window pixels (the origin at the top
// left); input comes as keys, typed characters, wheel steps and clicks, and
// only changes TileWindowState. Each tile's texels are made once, the first
// time the tile is shown, and made again only when the colours they were
// made in (or the tile set) change.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "art/TileAtlas.h"
#include "art/TileColours.h"
#include "art/TileSet.h"
#include "gl/Gl.h"

namespace tamsorix {

// The cell sizes + and - step through, in pixels.
inline constexpr std::array<int, 7> TileCellSizes = {32, 48, 64, 96, 128, 192, 256};
inline constexpr int DefaultTileCell = 64;
// A tile is never drawn larger than twice its size.
inline constexpr double TileMostScale = 2.0;

struct TileWindowState {
  int cell = DefaultTileCell;
  int topRow = 0;     // the grid row shown at the top
  int selected = -1;  // the clicked or typed tile; -1 none
  std::string typed;  // digits typed toward a tile number
  int wheelRest = 0;  // wheel movement short of a notch (1/120 steps)
};

// Where the grid lies in a window of width x height pixels.
struct TileGridLayout {
  int width = 0, height = 0;
  int cell = DefaultTileCell;
  int columns = 1;
  int left = 0;        // of the first column (the grid is centred)
  int gridHeight = 0;  // above the status lines
  int rows = 0;        // grid rows for all 6,144 tiles
  int fullRows = 1;    // rows that show whole (at least 1)
  int textScale = 1;   // of the status lines
  int labelScale = 1;  // of the numbers under the tiles
  int statusLineHeight = 0;

  int LastTopRow() const { return rows > fullRows ? rows - fullRows : 0; }
};

TileGridLayout LayOutTileGrid(int width, int height, int cell);

// The tile under window pixel (x, y) for the state's scrolling; -1 when the
// point is outside the cells.
int TileAtPoint(const TileGridLayout& layout, const TileWindowState& state, int x, int y);

// Input. Each returns whether the window should be drawn again.
enum class TileWindowKey { Up, Down, Left, Right, PageUp, PageDown, Home, End };
bool TileWindowKeyDown(TileWindowState& state, const TileGridLayout& layout, TileWindowKey key);
// Digits build a tile number (up to 4), Return shows and selects it (a
// number above 6143 shows 6143), Backspace takes the last digit back,
// Escape forgets them; '+' (or '=') and '-' make the cells larger and
// smaller, keeping the top left tile in view. Other characters do nothing
// (false).
bool TileWindowCharacter(TileWindowState& state, const TileGridLayout& layout, unsigned character);
// `notches` wheel steps, positive away from the user (towards the first tile).
bool TileWindowWheel(TileWindowState& state, const TileGridLayout& layout, int notches);
bool TileWindowClick(TileWindowState& state, const TileGridLayout& layout, int x, int y);

// Makes `tile`'s row visible and selects it.
void ShowTile(TileWindowState& state, const TileGridLayout& layout, int tile);

// "Tile N  W×H  offset X, Y  KIND FRAMES frames, speed S".
std::string TileInfoLine(const TileSet& tiles, int tile);

// The two status lines: `note` above, then what the user is doing.
std::array<std::string, 2> TileWindowStatusLines(const TileSet& tiles, const TileWindowState& state,
                                                 const std::string& note);

// A tile's texels on one of the cache's pages: the page's texture and
// where the tile lies on it (texture coordinates, t = 0 at the top).
struct TileTexture {
  unsigned texture = 0;  // 0: the tile shows no picture
  float s0 = 0, t0 = 0, s1 = 0, t1 = 0;
};

// The tile textures of one GL context (and the font's). The tiles share a
// few large textures (pages, see TileAtlas.h), so a frame binds one texture
// for many tiles. A tile's texels are copied onto its page the first time
// it is shown, and again only when the colours change; another tile set
// (its generation number) gives every place back and keeps the pages.
class TileTextureCache {
 public:
  explicit TileTextureCache(int pageSide = DefaultAtlasSide);

  // Before a frame: the tiles' texels are made again when the colours or
  // the set are not the ones they were made for.
  void Prepare(const TileColourMap& colours, std::uint64_t setGeneration);
  // The tile's texels, copied now when they are not there yet (never
  // between Begin and End); no texture for a tile without pixels or whose
  // pixels cannot be read.
  TileTexture Texture(Gl& gl, const TileSet& tiles, int tile);
  unsigned Font(Gl& gl);
  // Deletes every texture (the context is current).
  void Forget(Gl& gl);
  // How many tiles have a place on a page.
  int TexturesHeld() const { return held_; }
  // Where a tile lies (page -1: nowhere yet) and a page's texture.
  AtlasPlace PlaceOf(int tile) const;
  unsigned PageTexture(int page) const;

 private:
  enum class Texels : std::uint8_t { Untried, None, Stale, Current };
  AtlasPacker packer_;
  std::vector<unsigned> pages_;
  std::vector<AtlasPlace> places_ = std::vector<AtlasPlace>(TileCount);
  std::vector<Texels> texels_ = std::vector<Texels>(TileCount, Texels::Untried);
  TileColourMap colours_{};
  std::uint64_t generation_ = 0;
  bool prepared_ = false;
  unsigned font_ = 0;
  int held_ = 0;
};

// What the program keeps for the tile window: the tiles of the current
// folder (opened again on every switch to the window, which moves the
// generation on), whether its colours are ones edited before any file was
// loaded, the note on a missing palette, the grid's state and the textures.
struct TileWindowData {
  TileSet tiles;
  std::uint64_t generation = 0;
  bool editedColours = false;
  std::string noPaletteNote;
  TileWindowState view;
  TileTextureCache textures;
};

// One frame of the tile window, `width` x `height` pixels. The state's
// scrolling is kept within the grid first.
void DrawTileWindow(Gl& gl, const TileSet& tiles, std::uint64_t setGeneration, const TileColourMap& colours,
                    TileWindowState& state, TileTextureCache& textures, int width, int height, const std::string& note);

}  // namespace tamsorix
