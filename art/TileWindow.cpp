/*
 * Runs a scrolling grid of tiles drawn through OpenGL, with two status lines below it. The input
 * functions change a TileWindowState (top row, selection, typed digits, cell size) against a
 * layout computed from the window's size, and report whether they did something. DrawTileWindow
 * lays the grid out again, writes the corrected values back into the state and draws from a
 * TileTextureCache, which colours tiles when they are first shown and packs them into shared
 * texture pages. The cache must be given the current colours and set generation through Prepare
 * before Texture is asked for a tile.
 */
#include "art/TileWindow.h"

#include <algorithm>
#include <cstring>

#include "art/PixelFont.h"
#include "art/TileSheet.h"
#include "platform/NumberText.h"

namespace tamsorix {
namespace {

// Textures are never made larger than the largest cell needs.
constexpr int MostTextureSide = 256;
constexpr int CellPadding = 3;
// Four digits reach past the last tile number and keep the typed text well inside an int.
constexpr int MaxTypedDigits = 4;

int Clamp(int v, int low, int high) { return std::max(low, std::min(v, high)); }

// Callers move topRow freely, even below 0 or past the end, and rely on this call to bring it
// back.
void KeepInGrid(TileWindowState& state, const TileGridLayout& layout) {
  state.topRow = Clamp(state.topRow, 0, layout.LastTopRow());
}

// A tile's pixels (column by column) brought down to at most
// MostTextureSide a side, the nearest pixel kept.
std::vector<std::uint8_t> Shrunk(const std::vector<std::uint8_t>& pixels, int& width, int& height) {
  if (width <= MostTextureSide && height <= MostTextureSide) return pixels;
  const ScaledSize to = FitTile(width, height, MostTextureSide, MostTextureSide, 1.0);
  std::vector<std::uint8_t> out = NearestTile(pixels, width, height, to);
  width = to.width;
  height = to.height;
  return out;
}

// The glyphs of `text` as textured quads of the font sheet, inside a
// Begin(Quads) .. End() with the font bound.
void TextQuads(Gl& gl, std::string_view text, int x, int y, int scale) {
  // The glyphs lie side by side in one row of the font sheet, so t runs from 0 to t1 for every
  // glyph and s alone selects one.
  const float t1 = static_cast<float>(GlyphHeight) / FontSheetHeight;
  int left = x;
  for (int g : GlyphsOf(text)) {
    // Glyph 0 gets no quad but still moves the pen on by one advance.
    if (g != 0) {
      const float s0 = static_cast<float>(g * GlyphAdvance) / FontSheetWidth;
      const float s1 = static_cast<float>(g * GlyphAdvance + GlyphWidth) / FontSheetWidth;
      const auto x0 = static_cast<float>(left), y0 = static_cast<float>(y);
      const auto x1 = static_cast<float>(left + GlyphWidth * scale), y1 = static_cast<float>(y + GlyphHeight * scale);
      gl.TexCoord(s0, 0);
      gl.Vertex(x0, y0);
      gl.TexCoord(s1, 0);
      gl.Vertex(x1, y0);
      gl.TexCoord(s1, t1);
      gl.Vertex(x1, y1);
      gl.TexCoord(s0, t1);
      gl.Vertex(x0, y1);
    }
    left += GlyphAdvance * scale;
  }
}

// The corners go round the edge in order, so the same four serve a filled quad and a line loop.
void Rectangle(Gl& gl, float x0, float y0, float x1, float y1) {
  gl.Vertex(x0, y0);
  gl.Vertex(x1, y0);
  gl.Vertex(x1, y1);
  gl.Vertex(x0, y1);
}

// The cells on screen: their tile numbers and top left corners.
struct VisibleCell {
  int tile, x, y;
};

// Rows are added while their top is above the grid's end, so the last one may be cut off; the
// status ground is painted over the rest of it. The grid's final row can be short: with 10
// columns, row 614 holds just 6140 to 6143.
std::vector<VisibleCell> VisibleCells(const TileGridLayout& layout, const TileWindowState& state) {
  std::vector<VisibleCell> cells;
  for (int row = state.topRow, y = 0; y < layout.gridHeight && row < layout.rows; ++row, y += layout.cell)
    for (int col = 0; col < layout.columns; ++col) {
      const int tile = row * layout.columns + col;
      if (tile >= TileCount) break;
      cells.push_back({tile, layout.left + col * layout.cell, y});
    }
  return cells;
}

}  // namespace

// Later fields build on earlier ones: the text scale sets the status height, which sets the grid
// height, and the cell size sets the columns, which set the margin and the rows. A width of 800
// with 64-pixel cells gives 12 columns, a left margin of 16 and 512 rows.
TileGridLayout LayOutTileGrid(int width, int height, int cell) {
  TileGridLayout l;
  l.width = std::max(width, 1);
  l.height = std::max(height, 1);
  // The size is held between the smallest and largest entries but not rounded to one, so a cell
  // size between two entries is kept.
  l.cell = Clamp(cell, TileCellSizes.front(), TileCellSizes.back());
  l.textScale = l.width >= 900 ? 2 : 1;
  l.labelScale = l.cell >= 128 ? 2 : 1;
  l.statusLineHeight = TextLineHeight * l.textScale + 4;
  l.gridHeight = std::max(0, l.height - 2 * l.statusLineHeight - 4);
  // At least one column, even in a window narrower than a cell, keeps the divisions by `columns`
  // valid.
  l.columns = std::max(1, l.width / l.cell);
  l.left = std::max(0, (l.width - l.columns * l.cell) / 2);
  l.rows = (TileCount + l.columns - 1) / l.columns;
  // At least 1, so that paging still moves when not even one row fits.
  l.fullRows = std::max(1, l.gridHeight / l.cell);
  return l;
}

// Reverses the placing done by VisibleCells, a partly hidden last row included. x is compared with
// the margin before dividing, because integer division rounds towards zero and a point 5 pixels
// left of the grid would otherwise count as column 0.
int TileAtPoint(const TileGridLayout& layout, const TileWindowState& state, int x, int y) {
  if (y < 0 || y >= layout.gridHeight || x < layout.left) return -1;
  const int col = (x - layout.left) / layout.cell;
  if (col >= layout.columns) return -1;
  const int tile = (state.topRow + y / layout.cell) * layout.columns + col;
  return tile < TileCount ? tile : -1;
}

void ShowTile(TileWindowState& state, const TileGridLayout& layout, int tile) {
  tile = Clamp(tile, 0, TileCount - 1);
  state.selected = tile;
  const int row = tile / layout.columns;
  if (row < state.topRow) state.topRow = row;
  // Scrolls no further than needed: with top row 10 and 5 full rows, row 20 moves the top to 16
  // and becomes the last full row, while row 12 moves nothing.
  if (row >= state.topRow + layout.fullRows) state.topRow = row - layout.fullRows + 1;
  KeepInGrid(state, layout);
}

// The result compares the top row after the bounds are applied, so Up on the first row returns
// false.
bool TileWindowKeyDown(TileWindowState& state, const TileGridLayout& layout, TileWindowKey key) {
  const int before = state.topRow;
  switch (key) {
    case TileWindowKey::Up:
    case TileWindowKey::Left: --state.topRow; break;
    case TileWindowKey::Down:
    case TileWindowKey::Right: ++state.topRow; break;
    case TileWindowKey::PageUp: state.topRow -= layout.fullRows; break;
    case TileWindowKey::PageDown: state.topRow += layout.fullRows; break;
    case TileWindowKey::Home: state.topRow = 0; break;
    case TileWindowKey::End: state.topRow = layout.LastTopRow(); break;
  }
  KeepInGrid(state, layout);
  return state.topRow != before;
}

// Returns whether the character was used. Return, backspace and Escape give false while no digits
// are typed, which leaves them free for the caller.
bool TileWindowCharacter(TileWindowState& state, const TileGridLayout& layout, unsigned character) {
  if (character >= '0' && character <= '9') {
    // A fifth digit is dropped but still counts as used.
    if (state.typed.size() < MaxTypedDigits) state.typed.push_back(static_cast<char>(character));
    return true;
  }
  switch (character) {
    case '\r':
    case '\n':
      if (state.typed.empty()) return false;
      // The text was collected here as one to four digits, so the conversion cannot fail. ShowTile
      // brings a number such as 9999 down to the last tile.
      ShowTile(state, layout, std::stoi(state.typed));
      state.typed.clear();
      return true;
    case '\b':
    case 127:
      if (state.typed.empty()) return false;
      state.typed.pop_back();
      return true;
    case 27:
      if (state.typed.empty()) return false;
      state.typed.clear();
      return true;
    case '+':
    case '=':
    case '-': {
      const auto at = std::find(TileCellSizes.begin(), TileCellSizes.end(), layout.cell);
      // A cell size that is not in the list is treated as the entry at index 2, so the step goes
      // to one of that entry's neighbours.
      const std::size_t i = at == TileCellSizes.end() ? 2 : static_cast<std::size_t>(at - TileCellSizes.begin());
      const std::size_t next = character == '-' ? (i == 0 ? 0 : i - 1) : std::min(i + 1, TileCellSizes.size() - 1);
      // At either end of the list the step leads nowhere, and the key counts as unused.
      if (TileCellSizes[next] == layout.cell) return false;
      // The tile at the top left stays in view.
      const int first = state.topRow * layout.columns;
      state.cell = TileCellSizes[next];
      const TileGridLayout resized = LayOutTileGrid(layout.width, layout.height, state.cell);
      // From row 10 of 12 columns the first tile is 120; with 8 columns that is row 15, its first
      // tile again. With 25 columns it is row 4, which starts at 100 but still shows 120. The
      // caller's layout no longer matches the state after this and has to be made anew.
      state.topRow = first / resized.columns;
      KeepInGrid(state, resized);
      return true;
    }
    default: return false;
  }
}

bool TileWindowWheel(TileWindowState& state, const TileGridLayout& layout, int notches) {
  const int before = state.topRow;
  // A notch moves about 192 pixels whatever the cell size: 3 rows of 64, or 1 row once cells are
  // larger than 192. Positive notches go towards the first row.
  state.topRow -= notches * std::max(1, 192 / layout.cell);
  KeepInGrid(state, layout);
  return state.topRow != before;
}

// Typed digits are dropped because the status line prefers them to the selection and would hide
// the clicked tile's details. A click outside the tiles changes nothing.
bool TileWindowClick(TileWindowState& state, const TileGridLayout& layout, int x, int y) {
  const int tile = TileAtPoint(layout, state, x, y);
  if (tile < 0) return false;
  state.selected = tile;
  state.typed.clear();
  return true;
}

std::string TileInfoLine(const TileSet& tiles, int tile) {
  const TileInfo& t = tiles.Tile(tile);
  const TileAnimation a = t.Animation();
  // The two escaped bytes are the multiplication sign in UTF-8. A hex escape takes in as many hex
  // digits as follow, so the text right after it must not begin with one.
  return Format("Tile %d  %d\xC3\x97%d  offset %d, %d  %s %d frames, speed %d", tile, t.width, t.height, a.xoffset,
                a.yoffset, AnimationKindName(a.kind), a.frames, a.speed);
}

// Typed digits come before the selection, and the selection before the hint; the note always takes
// the upper line.
std::array<std::string, 2> TileWindowStatusLines(const TileSet& tiles, const TileWindowState& state,
                                                 const std::string& note) {
  std::string doing;
  if (!state.typed.empty())
    doing = "Go to tile " + state.typed + "_ (Return shows it, Escape forgets it)";
  else if (state.selected >= 0)
    doing = TileInfoLine(tiles, state.selected);
  else
    doing = "Click a tile for its size; type a number and Return to go to it; + and - size the cells.";
  return {note, doing};
}

TileTextureCache::TileTextureCache(int pageSide) : packer_(pageSide) {}

void TileTextureCache::Prepare(const TileColourMap& colours, std::uint64_t setGeneration) {
  // DrawTileWindow calls this for each frame, so unchanged colours and generation must cost
  // nothing and keep the texels.
  if (prepared_ && colours == colours_ && setGeneration == generation_) return;
  // The generation number is the one sign of a changed set; the caller must change it when the
  // tiles change, or old places and texels stay in use.
  if (!prepared_ || setGeneration != generation_) {
    // Another set: other sizes, so every place is given back; the pages
    // stay to be filled again.
    packer_.Clear();
    std::fill(places_.begin(), places_.end(), AtlasPlace{});
    std::fill(texels_.begin(), texels_.end(), Texels::Untried);
    held_ = 0;
  } else {
    // Other colours: the places stay, their texels are made again when
    // shown; a tile that could not be read is tried again.
    for (Texels& t : texels_) t = t == Texels::None ? Texels::Untried : t == Texels::Current ? Texels::Stale : t;
  }
  colours_ = colours;
  generation_ = setGeneration;
  prepared_ = true;
}

// Makes a tile's texels on first use and returns its page with the corners of its place. It may
// create or fill a texture, so it must not be called between Begin and End. An empty result, with
// texture 0, means there is nothing to draw.
TileTexture TileTextureCache::Texture(Gl& gl, const TileSet& tiles, int tile) {
  if (tile < 0 || tile >= TileCount) return {};
  const auto at = static_cast<std::size_t>(tile);
  Texels& state = texels_[at];
  AtlasPlace& place = places_[at];
  // Remembers a tile that gave nothing, so its file is not read again for each frame until Prepare
  // resets it.
  if (state == Texels::None) return {};
  if (state != Texels::Current) {
    const TileInfo& t = tiles.Tile(tile);
    Result<std::vector<std::uint8_t>> pixels = t.HasPixels() ? tiles.ReadPixels(tile) : std::vector<std::uint8_t>{};
    if (!pixels || pixels->empty()) {
      state = Texels::None;
      return {};
    }
    int width = t.width, height = t.height;
    const std::vector<std::uint8_t> shown = Shrunk(*pixels, width, height);
    // A stale tile comes from the same set and so has the same size; it keeps its place and is
    // just uploaded again.
    if (!place.Placed()) {
      place = packer_.Place(width, height);
      if (!place.Placed()) {
        // A tile the packer has no place for is left blank like an unreadable one.
        state = Texels::None;
        return {};
      }
      ++held_;
    }
    // A new page's texels are left unset: only the places copied into it
    // are ever drawn.
    while (static_cast<int>(pages_.size()) <= place.page)
      pages_.push_back(gl.CreateTexture(packer_.Side(), packer_.Side(), nullptr, GlTextureOptions{}));
    // The tile's texels with the clear texel to their right and below them
    // made transparent, so what lies around a place never shows.
    const std::vector<std::uint8_t> rgba = ColourTile(shown, width, height, colours_);
    const auto w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
    // Starts all zero, so the column and row that the copy leaves out stay transparent. A 2 x 2
    // tile takes 36 bytes, its rows of 8 bytes copied to offsets 0 and 12.
    std::vector<std::uint8_t> framed(4 * (w + 1) * (h + 1), 0);
    for (std::size_t row = 0; row < h; ++row)
      std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(4 * w * row), 4 * w,
                  framed.begin() + static_cast<std::ptrdiff_t>(4 * (w + 1) * row));
    gl.UpdateTexture(pages_[static_cast<std::size_t>(place.page)], place.x, place.y, width + 1, height + 1,
                     framed.data());
    state = Texels::Current;
  }
  // Corners are fractions of the page, without the transparent edge: on a page of 1024, a place at
  // x 256 with width 64 runs from 0.25 to 0.3125.
  const auto side = static_cast<float>(packer_.Side());
  return {pages_[static_cast<std::size_t>(place.page)], static_cast<float>(place.x) / side,
          static_cast<float>(place.y) / side, static_cast<float>(place.x + place.width) / side,
          static_cast<float>(place.y + place.height) / side};
}

AtlasPlace TileTextureCache::PlaceOf(int tile) const {
  return tile >= 0 && tile < TileCount ? places_[static_cast<std::size_t>(tile)] : AtlasPlace{};
}

unsigned TileTextureCache::PageTexture(int page) const {
  return page >= 0 && page < static_cast<int>(pages_.size()) ? pages_[static_cast<std::size_t>(page)] : 0u;
}

// The font texture is made on first use and kept until Forget; 0 marks it as not made.
unsigned TileTextureCache::Font(Gl& gl) {
  if (!font_) {
    const std::vector<std::uint8_t> sheet = FontSheet();
    font_ = gl.CreateTexture(FontSheetWidth, FontSheetHeight, sheet.data(), GlTextureOptions{});
  }
  return font_;
}

// Needs the GL context the textures were made in. The pages are gone, so the places pointing into
// them must go too: clearing `prepared_` sends Prepare down its full reset. Prepare sets the flag
// again, so it is cleared once more to make the next frame start afresh.
void TileTextureCache::Forget(Gl& gl) {
  for (unsigned page : pages_) gl.DeleteTexture(page);
  pages_.clear();
  prepared_ = false;
  Prepare(colours_, generation_);
  prepared_ = false;
  if (font_) gl.DeleteTexture(font_);
  font_ = 0;
}

// Draws back to front with the depth test off, so the order of the steps decides what covers what.
// It leaves the depth test on, blending and texturing off, no texture bound and the model-view
// matrix selected, whatever was set before.
void DrawTileWindow(Gl& gl, const TileSet& tiles, std::uint64_t setGeneration, const TileColourMap& colours,
                    TileWindowState& state, TileTextureCache& textures, int width, int height,
                    const std::string& note) {
  const TileGridLayout layout = LayOutTileGrid(width, height, state.cell);
  // Written back so that later input starts from what is shown; a resized window can leave the top
  // row past the new end.
  state.cell = layout.cell;
  KeepInGrid(state, layout);
  textures.Prepare(colours, setGeneration);
  const std::vector<VisibleCell> cells = VisibleCells(layout, state);
  const int cell = layout.cell;
  const int labelHeight = TextLineHeight * layout.labelScale;

  gl.Disable(GlCapability::DepthTest);
  gl.Clear(GlColorBuffer | GlDepthBuffer);
  gl.MatrixMode(GlMatrix::Projection);
  gl.PushMatrix();
  gl.LoadIdentity();
  // One unit is one pixel and y grows downwards, the same coordinates the layout and TileAtPoint
  // use.
  gl.Ortho(0, layout.width, layout.height, 0, -1, 1);
  gl.MatrixMode(GlMatrix::ModelView);
  gl.PushMatrix();
  gl.LoadIdentity();

  // The cells' grounds.
  gl.Color(0.15f, 0.15f, 0.17f);
  gl.Begin(GlPrimitive::Quads);
  for (const VisibleCell& c : cells)
    Rectangle(gl, static_cast<float>(c.x + 1), static_cast<float>(c.y + 1), static_cast<float>(c.x + cell - 1),
              static_cast<float>(c.y + cell - 1));
  gl.End();

  // The tiles, page by page, transparent where index 255 is. Their texels
  // are made before anything is drawn.
  struct ShownTile {
    // Points into `cells`, which must not grow or move while `shown` is in use.
    const VisibleCell* cell;
    TileTexture texture;
  };
  std::vector<ShownTile> shown;
  shown.reserve(cells.size());
  for (const VisibleCell& c : cells)
    if (const TileTexture t = textures.Texture(gl, tiles, c.tile); t.texture) shown.push_back({&c, t});
  // Sorting by texture brings the tiles of one page together, so each page is bound once.
  std::stable_sort(shown.begin(), shown.end(),
                   [](const ShownTile& a, const ShownTile& b) { return a.texture.texture < b.texture.texture; });
  gl.Enable(GlCapability::Texture2D);
  gl.Enable(GlCapability::Blend);
  gl.Color(1, 1, 1);
  // The inner loop advances `i` to the next page's first tile. The texture can only be changed
  // outside Begin and End, hence one pair for each page.
  for (std::size_t i = 0; i < shown.size();) {
    const unsigned page = shown[i].texture.texture;
    gl.BindTexture(page);
    gl.Begin(GlPrimitive::Quads);
    for (; i < shown.size() && shown[i].texture.texture == page; ++i) {
      const VisibleCell& c = *shown[i].cell;
      const TileTexture& tx = shown[i].texture;
      const TileInfo& t = tiles.Tile(c.tile);
      const int box = cell - 2 * CellPadding;
      // Uses the tile's own size, not that of its shrunken texels, since the texture corners are
      // fractions and stretch to any quad. A 64-pixel cell leaves a box 58 wide, and as high less
      // the label.
      const ScaledSize size = FitTile(t.width, t.height, box, box - labelHeight, TileMostScale);
      const float x0 = static_cast<float>(c.x + (cell - size.width) / 2);
      const float y0 = static_cast<float>(c.y + CellPadding + (box - labelHeight - size.height) / 2);
      const float x1 = x0 + static_cast<float>(size.width), y1 = y0 + static_cast<float>(size.height);
      gl.TexCoord(tx.s0, tx.t0);
      gl.Vertex(x0, y0);
      gl.TexCoord(tx.s1, tx.t0);
      gl.Vertex(x1, y0);
      gl.TexCoord(tx.s1, tx.t1);
      gl.Vertex(x1, y1);
      gl.TexCoord(tx.s0, tx.t1);
      gl.Vertex(x0, y1);
    }
    gl.End();
  }

  // Each cell's number under it.
  gl.BindTexture(textures.Font(gl));
  gl.Color(0.8f, 0.8f, 0.8f);
  gl.Begin(GlPrimitive::Quads);
  for (const VisibleCell& c : cells) {
    const std::string label = std::to_string(c.tile);
    TextQuads(gl, label, c.x + (cell - TextWidth(label, layout.labelScale)) / 2, c.y + cell - labelHeight - 1,
              layout.labelScale);
  }
  gl.End();
  gl.Disable(GlCapability::Texture2D);
  gl.BindTexture(0);

  // The selected cell framed.
  for (const VisibleCell& c : cells) {
    // A selection that is scrolled out of view matches no cell and gets no frame.
    if (c.tile != state.selected) continue;
    gl.Color(1.0f, 0.8f, 0.2f);
    gl.Begin(GlPrimitive::LineLoop);
    Rectangle(gl, static_cast<float>(c.x + 1), static_cast<float>(c.y + 1), static_cast<float>(c.x + cell - 1),
              static_cast<float>(c.y + cell - 1));
    gl.End();
  }

  // The status lines on their own ground, over any cell cut off above them.
  gl.Color(0.05f, 0.05f, 0.06f);
  gl.Begin(GlPrimitive::Quads);
  Rectangle(gl, 0, static_cast<float>(layout.gridHeight), static_cast<float>(layout.width),
            static_cast<float>(layout.height));
  gl.End();
  const std::array<std::string, 2> lines = TileWindowStatusLines(tiles, state, note);
  gl.Enable(GlCapability::Texture2D);
  gl.BindTexture(textures.Font(gl));
  gl.Begin(GlPrimitive::Quads);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Counts up from the bottom edge: at height 600 with lines of 14, the note starts at 572 and
    // the second line at 586.
    const int y = layout.height - static_cast<int>(lines.size() - i) * layout.statusLineHeight;
    gl.Color(i == 0 ? 1.0f : 0.9f, i == 0 ? 0.75f : 0.9f, i == 0 ? 0.4f : 0.9f);
    TextQuads(gl, lines[i], 6, y, layout.textScale);
  }
  gl.End();
  gl.Disable(GlCapability::Blend);
  gl.Disable(GlCapability::Texture2D);
  gl.BindTexture(0);

  // The model-view matrix is still selected here, so it is restored first; each pop acts on the
  // selected stack and must match its push above.
  gl.PopMatrix();
  gl.MatrixMode(GlMatrix::Projection);
  gl.PopMatrix();
  gl.MatrixMode(GlMatrix::ModelView);
  gl.Enable(GlCapability::DepthTest);
}

}  // namespace tamsorix
