#pragma once
// The palette window: the base palette as an upper grid of 256 cells, the
// shown lookup or shade table as a lower grid coloured through that
// palette, and between them the colour mixer (three bars, three value
// boxes and a colour sample). Drawn through the Gl interface in plane units
// (x right, y up, the window's height spanning -42..42), and edited with
// the pointer: bar drags set the mixer, the sample is dropped on cells,
// colour indices are dragged between cells, and a right click opens the
// dialog of the area under the pointer.
#include <cstdint>

#include "gl/Gl.h"
#include "palette/PaletteData.h"
#include "platform/Host.h"

namespace tamsorix {

enum MixerBarValue : std::uint8_t { NoMixerBar = 0, RedBar = 1, GreenBar = 2, BlueBar = 3 };

// The pointer editing state of the palette window; all 0 at start.
struct PaletteViewState {
  std::uint8_t MixerBar = NoMixerBar;  // the bar dragged with the left button
  std::uint8_t SampleDrag = 0;         // the colour sample is being dragged
  std::uint8_t IndexDrag = 0;          // a colour index is being dragged from a cell
  std::uint8_t DragIndex = 0;          // the colour index being dragged
};

// Half the width of the square that follows the pointer during a drag.
inline constexpr double DragSquareHalf = 7.0 / 6.0;

// Hit areas, all bounds inclusive.
bool OnUpperGrid(double x, double y);
bool OnLowerGrid(double x, double y);
bool OnBarBand(double x, double y);  // bars, value boxes and sample together
bool OnBars(double x, double y);
bool OnSample(double x, double y);
// The bar under a point of the bars: red for 1 <= y, else green for -1 <= y, else blue.
MixerBarValue BarAt(double y);
// The cell number 0..255 under a point of the upper or lower grid (row 8
// and column 32 on the grid's lower and right edges count as 7 and 31).
int UpperGridCell(double x, double y);
int LowerGridCell(double x, double y);
// The bar value at x: 0 at x = -36 up to 64 at x = 36.
int BarValue(double x);

// The table the lower grid shows and the palette everything is coloured through.
ColourTable& ShownTable(PaletteData& palette);
const ColourTable& ShownTable(const PaletteData& palette);
BasePalette& ShownPalette(PaletteData& palette);
const BasePalette& ShownPalette(const PaletteData& palette);

// One frame of the palette window, the crosshair at (PointerX, PointerY).
void DrawPaletteWindow(Gl& gl, const PaletteData& palette, const PaletteViewState& view, float PointerX,
                       float PointerY);

// The pointer hand-over points. (atX, atY) is the event's plane position;
// PointerX / PointerY are the program's pointer position, set from it where
// the palette window uses the event.
void PaletteLeftButtonDown(PaletteData& palette, PaletteViewState& view, float atX, float atY, float& PointerX,
                           float& PointerY, Host& host);
// A move while a bar is dragged (MixerBar not 0); does nothing otherwise.
void PaletteBarDrag(PaletteData& palette, PaletteViewState& view, float atX, float atY, float& PointerX,
                    float& PointerY, Host& host);
// The left release: ends a bar drag, then completes a sample or index drop.
void PaletteLeftButtonUp(PaletteData& palette, PaletteViewState& view, float atX, float atY, float& PointerX,
                         float& PointerY, Host& host);
// The right press: opens the dialog of the area under (PointerX, PointerY),
// the position of the last move.
void PaletteRightButtonDown(PaletteData& palette, float PointerX, float PointerY, Host& host);

}  // namespace tamsorix
