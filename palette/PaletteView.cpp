/*
 * Draws the palette window and turns pointer events into edits of the palette data. Both sides use
 * the same plane coordinates: the hit tests and cell formulas undo the layout that the drawing
 * uses, so a change to one needs the same change to the other. A left press records a drag in the
 * view state, moves update a dragged bar, and the release applies the drop to the shown palette,
 * the shown table or the mixer. Drawing only reads that state.
 */
#include "palette/PaletteView.h"

#include "gl/Crosshair.h"
#include "palette/PaletteDialogs.h"

namespace tamsorix {
namespace {

constexpr double CellSize = 84.0 / 32.0;  // 2.625

// rowTerm is the distance down from the grid's top edge, 0 to 21. A point 12 below the top at x =
// 0 gives row 4 (4.57 cut) and column 16, so cell 144.
int Cell(double rowTerm, double x) {
  int row = static_cast<int>(rowTerm * 8.0 / 21.0);
  int column = static_cast<int>((x + 42.0) * 32.0 / 84.0);
  // The clamps keep the result within 0..255, so callers can index a palette or table with it
  // directly.
  if (row > 7) row = 7;
  if (column > 31) column = 31;
  if (row < 0) row = 0;
  if (column < 0) column = 0;
  return 32 * row + column;
}

void ColourOf(Gl& gl, const PaletteColour& c) { gl.Color(c.red / 64.0f, c.green / 64.0f, c.blue / 64.0f); }

void Quad(Gl& gl, double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3) {
  gl.Vertex(static_cast<float>(x0), static_cast<float>(y0));
  gl.Vertex(static_cast<float>(x1), static_cast<float>(y1));
  gl.Vertex(static_cast<float>(x2), static_cast<float>(y2));
  gl.Vertex(static_cast<float>(x3), static_cast<float>(y3));
}

// Opens its own Begin and End, so it must be called outside a run of quads, with the colour
// already set.
void DragSquare(Gl& gl, float x, float y) {
  const double h = DragSquareHalf;
  gl.Begin(GlPrimitive::Quads);
  Quad(gl, x - h, y - h, x - h, y + h, x + h, y + h, x + h, y - h);
  gl.End();
}

}  // namespace

bool OnUpperGrid(double x, double y) { return x >= -42 && x <= 42 && y >= 21 && y <= 42; }
bool OnLowerGrid(double x, double y) { return x >= -42 && x <= 42 && y >= -42 && y <= -21; }
bool OnBarBand(double x, double y) { return x >= -42 && x <= 42 && y >= -3 && y <= 3; }
bool OnBars(double x, double y) { return x >= -36 && x <= 36 && y >= -3 && y <= 3; }
bool OnSample(double x, double y) { return x >= 36 && x <= 42 && y >= -3 && y <= 3; }

MixerBarValue BarAt(double y) {
  if (y >= 1) return RedBar;
  if (y >= -1) return GreenBar;
  return BlueBar;
}

int UpperGridCell(double x, double y) { return Cell(42.0 - y, x); }
// The lower grid starts at y = -21, so y = -30 is 9 below its top and falls in row 3.
int LowerGridCell(double x, double y) { return Cell(-y - 21.0, x); }
int BarValue(double x) { return static_cast<int>((x + 36.0) * 64.0 / 72.0); }

ColourTable& ShownTable(PaletteData& p) {
  // The remainder keeps a selection beyond the last table inside the array, and the unsigned cast
  // keeps the index from being negative.
  if (p.ShowShadeTable) return p.ShadeTables[static_cast<std::size_t>(p.CurrentShadeTable) % ShadeTableCount];
  return p.LookupTables[static_cast<std::size_t>(p.CurrentLookupTable) % LookupTableCount];
}
const ColourTable& ShownTable(const PaletteData& p) { return ShownTable(const_cast<PaletteData&>(p)); }
BasePalette& ShownPalette(PaletteData& p) {
  return p.BasePalettes[static_cast<std::size_t>(p.CurrentBasePalette) % BasePaletteCount];
}
const BasePalette& ShownPalette(const PaletteData& p) { return ShownPalette(const_cast<PaletteData&>(p)); }

void DrawPaletteWindow(Gl& gl, const PaletteData& palette, const PaletteViewState& view, float PointerX,
                       float PointerY) {
  const BasePalette& P = ShownPalette(palette);
  const ColourTable& T = ShownTable(palette);
  const float r = palette.RgbValues[0] / 64.0f, g = palette.RgbValues[1] / 64.0f, b = palette.RgbValues[2] / 64.0f;

  gl.Clear(GlColorBuffer | GlDepthBuffer);
  gl.MatrixMode(GlMatrix::ModelView);
  gl.PushMatrix();
  gl.Translate(0, 0, -70);
  gl.ShadeModel(GlShade::Smooth);

  // The bars: black at the left edge, the pure colour at the right.
  gl.Begin(GlPrimitive::Quads);
  gl.Color(0, 0, 0);
  gl.Vertex(-36, 1);
  gl.Vertex(-36, 3);
  gl.Color(1, 0, 0);
  gl.Vertex(36, 3);
  gl.Vertex(36, 1);
  gl.Color(0, 0, 0);
  gl.Vertex(-36, 1);
  gl.Vertex(-36, -1);
  gl.Color(0, 1, 0);
  gl.Vertex(36, -1);
  gl.Vertex(36, 1);
  gl.Color(0, 0, 0);
  gl.Vertex(-36, -3);
  gl.Vertex(-36, -1);
  gl.Color(0, 0, 1);
  gl.Vertex(36, -1);
  gl.Vertex(36, -3);
  gl.End();

  // Sample, value boxes and both grids, flat, as one run of quads.
  gl.ShadeModel(GlShade::Flat);
  gl.Begin(GlPrimitive::Quads);
  gl.Color(r, g, b);
  Quad(gl, 36, 3, 42, 3, 42, -3, 36, -3);
  gl.Color(r, 0, 0);
  Quad(gl, -36, 3, -42, 3, -42, 1, -36, 1);
  gl.Color(0, g, 0);
  Quad(gl, -36, 1, -42, 1, -42, -1, -36, -1);
  gl.Color(0, 0, b);
  Quad(gl, -36, -1, -42, -1, -42, -3, -36, -3);
  // The upper grid shows the palette's colours in order, the lower one the
  // colour each entry of the table names; 32 columns of 8 cells each, top
  // to bottom, column by column.
  for (const bool lower : {false, true}) {
    const double top = lower ? -21 : 42;
    for (int c = 0; c < 32; ++c) {
      // Both edges come from the same formula, so the right edge of one cell equals the left edge
      // of the next.
      const double x0 = CellSize * c - 42, x1 = CellSize * (c + 1) - 42;
      for (int row = 0; row < 8; ++row) {
        const double y0 = top - CellSize * row, y1 = top - CellSize * (row + 1);
        // Cells are numbered along rows although the loops run down columns. This must match Cell,
        // or a click would pick another cell than the one drawn.
        const auto cell = static_cast<std::size_t>(32 * row + c);
        ColourOf(gl, P[lower ? T[cell] : cell]);
        Quad(gl, x0, y0, x1, y0, x1, y1, x0, y1);
      }
    }
  }
  gl.End();

  DrawCrosshair(gl, PointerX, PointerY, 42);

  if (view.SampleDrag) {
    gl.Color(r, g, b);
    DragSquare(gl, PointerX, PointerY);
  }
  if (view.IndexDrag) {
    // DragIndex names a palette colour even when it was picked up on the lower grid, so no table
    // lookup is needed here.
    ColourOf(gl, P[view.DragIndex]);
    DragSquare(gl, PointerX, PointerY);
  }

  gl.PopMatrix();
  gl.Flush();
  gl.SwapBuffers();
}

void PaletteLeftButtonDown(PaletteData& palette, PaletteViewState& view, float atX, float atY, float& PointerX,
                           float& PointerY, Host& host) {
  PointerX = atX;
  PointerY = atY;
  const float x = atX, y = atY;
  if (OnBars(x, y)) {
    view.MixerBar = BarAt(y);
    // BarAt returns 1..3, so minus one gives the red, green or blue slot 0..2.
    palette.RgbValues[view.MixerBar - 1u] = static_cast<std::uint8_t>(BarValue(x));
    host.RequestRedraw();
  }
  if (OnSample(x, y)) view.SampleDrag = 1;
  if (OnUpperGrid(x, y)) {
    view.IndexDrag = 1;
    view.DragIndex = static_cast<std::uint8_t>(UpperGridCell(x, y));
  } else if (OnLowerGrid(x, y)) {
    view.IndexDrag = 1;
    view.DragIndex = ShownTable(palette)[static_cast<std::size_t>(LowerGridCell(x, y))];
  } else {
    // A press on the sample also comes here and ends an index drag left over.
    view.IndexDrag = 0;
  }
  host.RequestRedraw();
}

void PaletteBarDrag(PaletteData& palette, PaletteViewState& view, float atX, float atY, float& PointerX,
                    float& PointerY, Host& host) {
  // Without this test NoMixerBar would give an index far outside the three mixer values.
  if (view.MixerBar < RedBar || view.MixerBar > BlueBar) return;
  PointerX = atX;
  PointerY = atY;
  int value;
  if (atX > 36)
    value = 255;  // past the right end, beyond the six-bit range
  else if (atX < -36)
    value = 0;
  else
    value = BarValue(atX);
  palette.RgbValues[view.MixerBar - 1u] = static_cast<std::uint8_t>(value);
  host.RequestRedraw();
}

void PaletteLeftButtonUp(PaletteData& palette, PaletteViewState& view, float atX, float atY, float& PointerX,
                         float& PointerY, Host& host) {
  // Cleared before the early returns below, so every release ends a bar drag.
  view.MixerBar = NoMixerBar;
  BasePalette& P = ShownPalette(palette);
  ColourTable& T = ShownTable(palette);
  const PaletteColour mixer{palette.RgbValues[0], palette.RgbValues[1], palette.RgbValues[2]};
  if (view.SampleDrag) {
    view.SampleDrag = 0;
    PointerX = atX;
    PointerY = atY;
    // On the lower grid the mixer colour goes into the palette entry that the table names, so
    // every cell naming that entry changes colour while the table itself stays as it is.
    if (OnUpperGrid(atX, atY))
      P[static_cast<std::size_t>(UpperGridCell(atX, atY))] = mixer;
    else if (OnLowerGrid(atX, atY))
      P[T[static_cast<std::size_t>(LowerGridCell(atX, atY))]] = mixer;
    return;
  }
  if (!view.IndexDrag) return;
  view.IndexDrag = 0;
  PointerX = atX;
  PointerY = atY;
  if (OnLowerGrid(atX, atY)) {
    // A drop here changes the table only. Releasing over the cell of the press writes back the
    // same index.
    T[static_cast<std::size_t>(LowerGridCell(atX, atY))] = view.DragIndex;
  } else if (OnUpperGrid(atX, atY)) {
    const int cell = UpperGridCell(atX, atY);
    // Here the colour itself is copied into the other entry, and a plain click on a cell leaves it
    // alone.
    if (cell != view.DragIndex) P[static_cast<std::size_t>(cell)] = P[view.DragIndex];
  }
  if (OnBarBand(atX, atY)) {
    const PaletteColour& c = P[view.DragIndex];
    palette.RgbValues = {c.red, c.green, c.blue};
  }
  host.RequestRedraw();
}

void PaletteRightButtonDown(PaletteData& palette, float PointerX, float PointerY, Host& host) {
  if (OnUpperGrid(PointerX, PointerY))
    RunBasePaletteBrowser(palette, host);
  else if (OnBarBand(PointerX, PointerY))
    RunRgbEditor(palette, host);
  else if (OnLowerGrid(PointerX, PointerY))
    RunLookupBrowser(palette, host);
}

}  // namespace tamsorix
